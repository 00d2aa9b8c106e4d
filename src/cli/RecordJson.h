#pragma once
#include <QJsonObject>

#include "data/Records.h"

namespace bv {

// Every field of a record under its name, memos included.
template <class R>
QJsonObject recordJson(const R& record) {
  QJsonObject o;
  const auto& fields = R::table().fields;
  const auto& m = members<R>();
  for (size_t i = 0; i < m.size(); ++i) {
    if (auto p = std::get_if<QString R::*>(&m[i]))
      o.insert(fields[i].name, record.*(*p));
    else
      o.insert(fields[i].name, record.*std::get<int R::*>(m[i]));
  }
  return o;
}

}  // namespace bv
