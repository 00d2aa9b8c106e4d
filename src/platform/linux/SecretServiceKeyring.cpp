// The keyring through libsecret: items of the schema "io.github.brenvolt.Brenvolt" with the
// attributes application ("brenvolt"), folder and role, in the default collection. A keyring
// that does not answer within seconds counts as none.
// GLib's headers name a member "signals", which Qt's headers (read first where they are
// precompiled) define as a keyword.
#pragma push_macro("signals")
#undef signals
#include <libsecret/secret.h>
#pragma pop_macro("signals")

#include <QByteArray>
#include <QFile>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/Keyring.h"

namespace bv {
namespace {

constexpr auto kAnswerTime = std::chrono::seconds(20);

const SecretSchema* schema() {
  static const SecretSchema s = {"io.github.brenvolt.Brenvolt",
                                 SECRET_SCHEMA_NONE,
                                 {{"application", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                  {"folder", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                  {"role", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                  {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                 0,
                                 nullptr,
                                 nullptr,
                                 nullptr,
                                 nullptr,
                                 nullptr,
                                 nullptr,
                                 nullptr};
  return &s;
}

// A session bus to ask: without one, libsecret would try to start a bus of its own.
bool hasSessionBus() {
  if (!qgetenv("DBUS_SESSION_BUS_ADDRESS").isEmpty()) return true;
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  return !runtime.isEmpty() && QFile::exists(QString::fromLocal8Bit(runtime + "/bus"));
}

// Cancels the call when the keyring has not answered in time.
class Deadline {
 public:
  Deadline() : cancellable_(g_cancellable_new()) {
    watcher_ = std::thread([this] {
      std::unique_lock<std::mutex> lock(mutex_);
      if (!done_.wait_for(lock, kAnswerTime, [this] { return finished_; }))
        g_cancellable_cancel(cancellable_);
    });
  }
  ~Deadline() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      finished_ = true;
    }
    done_.notify_one();
    watcher_.join();
    g_object_unref(cancellable_);
  }
  Deadline(const Deadline&) = delete;
  Deadline& operator=(const Deadline&) = delete;
  GCancellable* cancellable() const { return cancellable_; }

 private:
  GCancellable* cancellable_;
  std::mutex mutex_;
  std::condition_variable done_;
  bool finished_ = false;
  std::thread watcher_;
};

// The attributes of one item.
GHashTable* attributesOf(const QByteArray& folder, const QByteArray& role) {
  return secret_attributes_build(schema(), "application", "brenvolt", "folder", folder.constData(),
                                 "role", role.constData(), nullptr);
}

// The session's Secret Service, asked without prompting for anything: a keyring that would
// have to be unlocked or made first counts as none.
class SecretServiceKeyring final : public Keyring {
 public:
  Answer lookup(const QString& folder, const QString& role, QString* secret) override {
    Deadline deadline;
    SecretService* service = connect(deadline);
    if (!service) return Answer::NoKeyring;
    GHashTable* attributes = attributesOf(folder.toUtf8(), role.toUtf8());
    GError* error = nullptr;
    GList* items = secret_service_search_sync(
        service, schema(), attributes, SECRET_SEARCH_LOAD_SECRETS, deadline.cancellable(), &error);
    g_hash_table_unref(attributes);
    Answer answer = error ? Answer::NoKeyring : Answer::Missing;
    if (error) g_error_free(error);
    if (items) {
      auto* item = static_cast<SecretItem*>(items->data);
      SecretValue* value = secret_item_get_locked(item) ? nullptr : secret_item_get_secret(item);
      const gchar* text = value ? secret_value_get_text(value) : nullptr;
      if (text) {
        *secret = QString::fromUtf8(text);
        answer = Answer::Found;
      } else {
        answer = Answer::NoKeyring;
      }
      if (value) secret_value_unref(value);
      g_list_free_full(items, g_object_unref);
    }
    g_object_unref(service);
    return answer;
  }

  bool store(const QString& folder, const QString& role, const QString& secret) override {
    Deadline deadline;
    SecretService* service = connect(deadline);
    if (!service) return false;
    bool stored = false;
    GError* error = nullptr;
    SecretCollection* collection = secret_collection_for_alias_sync(
        service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, deadline.cancellable(), &error);
    if (collection && !secret_collection_get_locked(collection)) {
      const QByteArray s = secret.toUtf8();
      const QByteArray label =
          (QStringLiteral("Brenvolt 2000 data file passphrase (") + folder +
           (role == QLatin1String("passphrase") ? QString() : QStringLiteral(", ") + role) +
           QLatin1Char(')'))
              .toUtf8();
      SecretValue* value = secret_value_new(s.constData(), s.size(), "text/plain");
      GHashTable* attributes = attributesOf(folder.toUtf8(), role.toUtf8());
      stored = secret_service_store_sync(service, schema(), attributes, SECRET_COLLECTION_DEFAULT,
                                         label.constData(), value, deadline.cancellable(), &error);
      g_hash_table_unref(attributes);
      secret_value_unref(value);
    }
    if (collection) g_object_unref(collection);
    if (error) g_error_free(error);
    g_object_unref(service);
    return stored;
  }

  bool remove(const QString& folder, const QString& role) override {
    Deadline deadline;
    SecretService* service = connect(deadline);
    if (!service) return false;
    GHashTable* attributes = attributesOf(folder.toUtf8(), role.toUtf8());
    GError* error = nullptr;
    secret_service_clear_sync(service, schema(), attributes, deadline.cancellable(), &error);
    g_hash_table_unref(attributes);
    const bool removed = !error;
    if (error) g_error_free(error);
    g_object_unref(service);
    return removed;
  }

 private:
  static SecretService* connect(const Deadline& deadline) {
    if (!hasSessionBus()) return nullptr;
    GError* error = nullptr;
    SecretService* service =
        secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, deadline.cancellable(), &error);
    if (error) g_error_free(error);
    return service;
  }
};

}  // namespace

std::unique_ptr<Keyring> makeDesktopKeyring() {
  return std::make_unique<SecretServiceKeyring>();
}

}  // namespace bv
