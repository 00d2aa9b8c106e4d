#pragma once
// What a window asks of a form or a selection list when it opens it, and
// what the form answers when it closes.

namespace bv {

enum class Request { None, Insert, Change, Delete, Select };
enum class Response { None, Completed, Cancelled };

}  // namespace bv
