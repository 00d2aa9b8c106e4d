// A recursive-descent reader of the query language.
#include "query/QueryParser.h"

#include "query/QueryError.h"

namespace bv {
namespace {

// Reads the tokens of a query into a tree, with one method for each level of precedence.
// orExpression calls andExpression, which calls notExpression, and that one reads a negation, a
// parenthesis (starting again at orExpression) or a single condition made of operands. The methods
// share the token list and the index at_, which only moves forward through take(). The first fault
// ends the reading through queryFault, so no partial tree gets out.
bool isKeyword(const QueryToken& t) {
  for (const char* k : {"AND", "OR", "NOT", "CONTAINS", "BEGINS", "WITH", "UPPER"})
    if (t.is(k)) return true;
  return false;
}

class Parser {
 public:
  // The whole text is split before any parsing, so a bad character near the end is reported ahead
  // of a grammar fault near the start.
  explicit Parser(const QString& text) : tokens_(queryTokens(text)) {}

  std::unique_ptr<QueryNode> parse() {
    if (peek().kind == QueryToken::End) return nullptr;
    auto node = orExpression();
    const QueryToken& t = peek();
    // orExpression stops at the first token it cannot use. Anything but the end is a fault then,
    // and a stray ")" gets its own message.
    if (t.kind == QueryToken::Close)
      queryFault(t.position,
                 QStringLiteral("The parenthesis at character %1 closes nothing.").arg(t.position));
    if (t.kind != QueryToken::End)
      queryFault(t.position,
                 QStringLiteral("Unexpected text \"%1\" at character %2: an AND or an OR is "
                                "missing before it, or it is one word too many.")
                     .arg(t.source)
                     .arg(t.position));
    return node;
  }

 private:
  const QueryToken& peek() const { return tokens_[at_]; }
  // The index stops at the End token, so peek() has a token to return however often this is
  // called.
  const QueryToken& take() { return tokens_[at_ < tokens_.size() - 1 ? at_++ : at_]; }
  const QueryToken* previous() const { return at_ > 0 ? &tokens_[at_ - 1] : nullptr; }

  // Names the token before the gap when there is one. "URL:Rating =" gives: A value or a field is
  // missing after "=" at the end (character 13).
  [[noreturn]] void missing(const QString& what) const {
    const QueryToken& t = peek();
    const QueryToken* before = previous();
    QString where = t.kind == QueryToken::End
                        ? QStringLiteral("at the end (character %1)").arg(t.position)
                        : QStringLiteral("at character %1").arg(t.position);
    if (before)
      queryFault(t.position,
                 QStringLiteral("%1 is missing after \"%2\" %3.").arg(what, before->source, where));
    queryFault(t.position, QStringLiteral("%1 is missing %2.").arg(what, where));
  }

  static std::unique_ptr<QueryNode> joined(QueryNode::Kind kind, std::unique_ptr<QueryNode> a,
                                           std::unique_ptr<QueryNode> b) {
    auto n = std::make_unique<QueryNode>();
    n->kind = kind;
    n->left = std::move(a);
    n->right = std::move(b);
    return n;
  }

  // Each side is a complete AND chain, which makes AND bind tighter: a OR b AND c becomes Or(a,
  // And(b, c)). The loop groups from the left, so a OR b OR c becomes Or(Or(a, b), c).
  std::unique_ptr<QueryNode> orExpression() {
    auto node = andExpression();
    while (peek().is("OR")) {
      take();
      node = joined(QueryNode::Or, std::move(node), andExpression());
    }
    return node;
  }

  std::unique_ptr<QueryNode> andExpression() {
    auto node = notExpression();
    while (peek().is("AND")) {
      take();
      node = joined(QueryNode::And, std::move(node), notExpression());
    }
    return node;
  }

  std::unique_ptr<QueryNode> notExpression() {
    if (peek().is("NOT")) {
      const int position = take().position;
      auto n = std::make_unique<QueryNode>();
      n->kind = QueryNode::Not;
      n->position = position;
      // Calls itself, so NOT NOT a is allowed, and takes no more than one condition or
      // parenthesis: NOT a AND b becomes And(Not(a), b).
      n->left = notExpression();
      return n;
    }
    if (peek().kind == QueryToken::Open) {
      // Kept because a missing ")" is reported at the parenthesis that was opened, not where the
      // reading stopped.
      const int open = take().position;
      auto node = orExpression();
      if (peek().kind != QueryToken::Close)
        queryFault(open,
                   peek().kind == QueryToken::End
                       ? QStringLiteral("The parenthesis at character %1 is not closed.").arg(open)
                       : QStringLiteral("The parenthesis at character %1 is not closed "
                                        "before \"%2\" at character %3.")
                             .arg(open)
                             .arg(peek().source)
                             .arg(peek().position));
      take();
      return node;
    }
    return condition();
  }

  // A field, UPPER(field), or (when literals are allowed) a literal.
  QueryOperand operand(bool literalAllowed, const QString& what) {
    // The reference stays good after take(), which moves the index and leaves the list as it is.
    const QueryToken& t = peek();
    QueryOperand o;
    o.position = t.position;
    if (t.kind == QueryToken::Name && !isKeyword(t)) {
      take();
      // Fields are looked up before the choice words, so a field with such a name would win.
      o.field = findQueryField(t.text);
      if (o.field) return o;
      // These must match the choices of URL:Validated in queryFields(); a choice lacking here
      // could be written only in quotes or as its number. Whether the other side is a choice field
      // is left to the compiler.
      static const char* kChoices[] = {"Unknown", "Passed", "Failed"};
      if (literalAllowed)
        for (const char* c : kChoices)
          if (t.is(c)) {
            o.literal = t;
            return o;
          }
      queryFault(
          t.position,
          QStringLiteral("Unknown field \"%1\" at character %2.").arg(t.text).arg(t.position));
    }
    if (t.is("UPPER")) {
      take();
      // missing() does not return, so each step below can count on the one before it.
      if (peek().kind != QueryToken::Open) missing(QStringLiteral("\"(\""));
      take();
      if (peek().kind != QueryToken::Name || isKeyword(peek())) missing(QStringLiteral("A field"));
      const QueryToken& name = take();
      o.field = findQueryField(name.text);
      if (!o.field)
        queryFault(name.position, QStringLiteral("Unknown field \"%1\" at character %2.")
                                      .arg(name.text)
                                      .arg(name.position));
      o.upper = true;
      if (peek().kind != QueryToken::Close) missing(QStringLiteral("\")\""));
      take();
      return o;
    }
    const bool literal =
        t.kind == QueryToken::Text || t.kind == QueryToken::Number || t.kind == QueryToken::Date;
    if (literal && literalAllowed) {
      o.literal = take();
      return o;
    }
    // Reached only on the left side of a condition, as in 5 = URL:Rating.
    if (literal)
      queryFault(t.position, QStringLiteral("A field is expected at character %1, not the value "
                                            "\"%2\": a condition begins with a field.")
                                 .arg(t.position)
                                 .arg(t.source));
    missing(what);
  }

  std::unique_ptr<QueryNode> condition() {
    auto n = std::make_unique<QueryNode>();
    n->lhs = operand(false, QStringLiteral("A condition"));
    const QueryToken& t = peek();
    // Set before the operator is recognised; the compiler uses it to report two fields that cannot
    // be compared.
    n->position = t.position;
    if (t.kind == QueryToken::Sign) {
      static const std::pair<const char*, Comparison> kSigns[] = {
          {"=", Comparison::Equal},   {"<>", Comparison::NotEqual},
          {"<", Comparison::Less},    {"<=", Comparison::LessOrEqual},
          {">", Comparison::Greater}, {">=", Comparison::GreaterOrEqual}};
      for (const auto& [sign, op] : kSigns)
        if (t.text == QLatin1String(sign)) n->op = op;
      n->kind = QueryNode::Compare;
      n->opText = take().text;
      n->rhs = operand(true, QStringLiteral("A value or a field"));
      return n;
    }
    if (t.is("CONTAINS")) {
      n->kind = QueryNode::Contains;
      // Put in capitals because the compiler's messages quote it.
      n->opText = take().text.toUpper();
    } else if (t.is("BEGINS")) {
      n->kind = QueryNode::BeginsWith;
      take();
      // BEGINS and WITH are separate tokens, so any white space may stand between them.
      if (!peek().is("WITH")) missing(QStringLiteral("\"WITH\""));
      take();
      n->opText = QStringLiteral("BEGINS WITH");
    } else {
      missing(QStringLiteral("An operator (=, <>, <, <=, >, >=, CONTAINS or BEGINS WITH)"));
    }
    const QueryToken& v = peek();
    // Narrower than the right side of a comparison: a field, a bare word or an unquoted date such
    // as 2024-01-05 is refused.
    if (v.kind != QueryToken::Text && v.kind != QueryToken::Number)
      missing(QStringLiteral("A text in quotes"));
    n->rhs.position = v.position;
    n->rhs.literal = take();
    return n;
  }

  std::vector<QueryToken> tokens_;
  // The index of the next token to read.
  size_t at_ = 0;
};

}  // namespace

std::unique_ptr<QueryNode> parseQuery(const QString& text) {
  // The tree outlives the parser: its nodes hold copies of the tokens and point to fields of the
  // static list.
  return Parser(text).parse();
}

}  // namespace bv
