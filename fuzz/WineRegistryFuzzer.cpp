// The Wine registry reader under the fuzzer: a user.reg of any bytes, every key, subkey and
// value walked, and each text value taken as a Windows path.
#include "fuzz/FuzzInput.h"
#include "platform/linux/WineRegistry.h"

namespace {

void walk(const bv::WineRegistry& registry, const QString& key, int depth) {
  if (depth > 64) return;
  for (const QString& name : registry.valueNames(key)) {
    const auto value = registry.value(key, name);
    bv::fuzz::require(value.has_value(), "a value named is there");
    registry.localPath(value->text);
  }
  for (const QString& sub : registry.subkeys(key)) {
    const QString path = key.isEmpty() ? sub : key + QLatin1Char('\\') + sub;
    bv::fuzz::require(registry.hasKey(path), "a subkey named is there");
    walk(registry, path, depth + 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const QTemporaryDir prefix;
  const auto registry = bv::WineRegistry::fromText(bv::fuzz::bytes(data, size), prefix.path());
  walk(registry, QString(), 0);
  return 0;
}
