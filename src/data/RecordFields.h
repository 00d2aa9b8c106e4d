#pragma once
// Each table's fields, declared once and in order: name, type, width, picture,
// description and the record member that holds the field. The table
// descriptions and members<R>() are built from these lists, and a form, a
// reader or a writer takes a width from them, in a constant expression where
// it needs one: fieldWidth<LocationRecord>("Category").
#include <stdexcept>
#include <string_view>
#include <utility>
#include <variant>

#include "data/Records.h"

namespace bv {

template <class R>
struct FieldFact {
  std::string_view name;  // column and member name, e.g. "Location"
  FieldType type;
  int width;  // characters for texts and memos, digits for decimals
  // Display picture; empty means "@s" and the width.
  std::string_view picture;
  std::string_view description;  // e.g. "Location (URL)"
  Member<R> member;
};

// The list of a record's fields: a static constexpr array `list`.
template <class R>
struct RecordFields;

namespace fieldfacts {
inline constexpr int kMemoWidth = 1000;
inline constexpr std::string_view kMemoPicture = "@s255";
}  // namespace fieldfacts

template <>
struct RecordFields<LocationRecord> {
  using R = LocationRecord;
  using T = FieldType;
  static constexpr FieldFact<R> list[] = {
      {"Location", T::Text, 255, {}, "Location (URL)", &R::Location},
      {"Description", T::Text, 255, {}, "Description of site", &R::Description},
      {"Category", T::Text, 50, {}, "Category", &R::Category},
      {"Rating", T::Decimal, 2, "@N2", "Rating", &R::Rating},
      {"Keyword", T::Text, 10, {}, "Keyword (or alternate category)", &R::Keyword},
      {"LastVisit", T::Date, 4, "@d17", "Date of last visit", &R::LastVisit},
      {"LastValidated", T::Date, 4, "@d17", "Date of last validation", &R::LastValidated},
      {"Validated", T::Byte, 1, "@n3", "Validated 0=Unknown, 1=Pass, 2=Fail", &R::Validated},
      {"MovedTo", T::Text, 255, {}, "URL this entry has moved to", &R::MovedTo},
      {"Comments", T::Text, 1024, "@s255", "Comments", &R::Comments},
      {"UserName", T::Text, 40, {}, "A user name associated with this site", &R::UserName},
      {"Password", T::Text, 20, {}, "A password associated with this site", &R::Password},
      {"Custom1", T::Text, 60, {}, "Custom information field #1", &R::Custom1},
      {"Custom2", T::Text, 60, {}, "Custom information field #2", &R::Custom2},
      {"Custom3", T::Text, 60, {}, "Custom information field #3", &R::Custom3},
      {"OriginalFilename",
       T::Text,
       255,
       {},
       "Original file name this URL was loaded from",
       &R::OriginalFilename},
      {"SiteInfo", T::Memo, fieldfacts::kMemoWidth, fieldfacts::kMemoPicture,
       "Information about site", &R::SiteInfo}};
};

template <>
struct RecordFields<CategoryRecord> {
  using R = CategoryRecord;
  using T = FieldType;
  static constexpr FieldFact<R> list[] = {
      {"Category", T::Text, 50, {}, "Category", &R::Category},
      {"Flag", T::Byte, 1, "@n3", "Flag", &R::Flag},
      {"Description", T::Memo, fieldfacts::kMemoWidth, fieldfacts::kMemoPicture, "Description",
       &R::Description}};
};

template <>
struct RecordFields<CatHTMLRecord> {
  using R = CatHTMLRecord;
  using T = FieldType;
  static constexpr FieldFact<R> list[] = {
      {"Category", T::Text, 50, {}, "Category", &R::Category},
      {"TypeOfHTML", T::Text, 30, {}, "Type Of HTML", &R::TypeOfHTML},
      {"HTMLtoAdd", T::Memo, fieldfacts::kMemoWidth, fieldfacts::kMemoPicture, "HTML to add",
       &R::HTMLtoAdd}};
};

template <>
struct RecordFields<HistoryRecord> {
  using R = HistoryRecord;
  using T = FieldType;
  static constexpr FieldFact<R> list[] = {
      {"Type", T::Text, 10, {}, "Type", &R::Type},
      {"FieldContents", T::Text, 255, {}, "File name", &R::FieldContents},
      {"Date", T::Date, 4, "@d17", "Date", &R::Date},
      {"Time", T::Time, 4, "@t3", "Time", &R::Time}};
};

template <>
struct RecordFields<ConfigurationRecord> {
  using R = ConfigurationRecord;
  using T = FieldType;
  static constexpr FieldFact<R> list[] = {
      {"DataType", T::Text, 40, {}, "Data Type", &R::DataType},
      {"DataValue", T::Text, 255, {}, "Data Value", &R::DataValue}};
};

template <>
struct RecordFields<SavedQueryRecord> {
  using R = SavedQueryRecord;
  using T = FieldType;
  static constexpr FieldFact<R> list[] = {
      {"Description", T::Text, 60, {}, "Query Description", &R::Description},
      {"Expression", T::Text, 1024, "@s255", "Query", &R::Expression}};
};

template <>
struct RecordFields<ImportLocationRecord> {
  using R = ImportLocationRecord;
  using T = FieldType;
  static constexpr FieldFact<R> list[] = {
      {"Location", T::Text, 255, {}, "Location (URL)", &R::Location},
      {"Description", T::Text, 100, {}, "Description of site", &R::Description},
      {"Category", T::Text, 30, {}, "Category", &R::Category},
      {"Rating", T::Decimal, 2, "@N2", "Rating", &R::Rating},
      {"Keyword", T::Text, 10, {}, "Keyword (or alternate category)", &R::Keyword},
      {"SiteInfo", T::Memo, fieldfacts::kMemoWidth, fieldfacts::kMemoPicture,
       "Information about site", &R::SiteInfo}};
};

// A field's facts by its exact name. In a constant expression a misspelt name
// does not compile; at run time it throws UnknownName's base.
template <class R>
constexpr const FieldFact<R>& fieldFact(std::string_view name) {
  for (const FieldFact<R>& f : RecordFields<R>::list)
    if (f.name == name) return f;
  throw std::logic_error("unknown field");
}

template <class R>
constexpr int fieldWidth(std::string_view name) {
  return fieldFact<R>(name).width;
}

namespace fieldfacts {
// The number of a record's data members: the most values its braces take.
struct AnyValue {
  template <class T>
  operator T() const;
};
template <class R, std::size_t... I>
constexpr bool bracesTake(std::index_sequence<I...>) {
  return requires {
    R{(void(I), AnyValue{})...};
  };
}
template <class R, std::size_t N = 0>
constexpr std::size_t memberCount() {
  if constexpr (bracesTake<R>(std::make_index_sequence<N + 1>{}))
    return memberCount<R, N + 1>();
  else
    return N;
}
}  // namespace fieldfacts

// A list agrees with its record when it holds every member but `position`,
// every text and memo is held in a QString member and every other field in an
// int one, and no name or member comes twice.
template <class R>
constexpr bool fieldsAgreeWithMembers() {
  const auto& list = RecordFields<R>::list;
  if (fieldfacts::memberCount<R>() != std::size(list) + 1) return false;
  for (const FieldFact<R>& f : list) {
    const bool text = f.type == FieldType::Text || f.type == FieldType::Memo;
    if (text != std::holds_alternative<QString R::*>(f.member)) return false;
  }
  for (std::size_t i = 0; i < std::size(list); ++i)
    for (std::size_t j = i + 1; j < std::size(list); ++j)
      if (list[i].name == list[j].name || list[i].member == list[j].member) return false;
  return true;
}

static_assert(fieldsAgreeWithMembers<LocationRecord>());
static_assert(fieldsAgreeWithMembers<CategoryRecord>());
static_assert(fieldsAgreeWithMembers<CatHTMLRecord>());
static_assert(fieldsAgreeWithMembers<HistoryRecord>());
static_assert(fieldsAgreeWithMembers<ConfigurationRecord>());
static_assert(fieldsAgreeWithMembers<SavedQueryRecord>());
static_assert(fieldsAgreeWithMembers<ImportLocationRecord>());

}  // namespace bv
