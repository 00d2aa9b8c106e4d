#pragma once
// brenvolt-cli check: the engine's check of every table file.
#include <QTextStream>

#include "data/Storage.h"
#include "platform/MessageService.h"

namespace bv {

// Checks each table file that exists and writes "FILE: ok" (or "damaged",
// "not checked", "no file") for it; each damaged file is also named in a
// message. Returns 0 when every file is sound, else 1.
int checkFiles(Storage& storage, MessageService& messages, QTextStream& out);

}  // namespace bv
