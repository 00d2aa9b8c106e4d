// The completion scripts of brenvolt-cli: what each command takes, read from the
// table of commands, written out as data for a small engine in each shell.
#include "cli/Completion.h"

#include <QRegularExpression>

#include "data/Records.h"

namespace bv {
namespace {

// What completes a value: the names kept in the data folder, a file, a fixed
// few choices ("choice:a,b,c"), or nothing ("-").
const QString kCategory = QStringLiteral("category");
const QString kQuery = QStringLiteral("query");  // a saved query's name after "@"
const QString kSaved = QStringLiteral("saved");  // a saved query's bare name
const QString kFile = QStringLiteral("file");
const QString kNothing = QStringLiteral("-");

// Packs the choices into a single word: {"a", "b"} gives "choice:a,b". The scripts take it apart
// again at the commas, and the bash and zsh engines split the list of word kinds at spaces, so a
// choice may hold neither a comma nor a space.
QString choiceKind(const QStringList& choices) {
  return QStringLiteral("choice:") + choices.join(QLatin1Char(','));
}

// An empty kind and kNothing are not the same. Empty marks a flag, while "-" marks an option whose
// value cannot be completed but still takes up the next word.
struct CompletedOption {
  QString name;  // with its dashes: "--order"
  QString kind;  // of its value; empty for a flag
};

// One command as the shells see it.
struct CompletedCommand {
  QString name;     // "category add"
  QString summary;  // the start of its description, or empty
  QList<CompletedOption> options;
  QStringList wordKinds;  // of each word after the name

  QStringList optionNames() const {
    QStringList names;
    for (const auto& o : options) names << o.name;
    return names;
  }
  // Options of kind "-" are included: the scans use this list to know which word to step over,
  // whatever may complete it.
  QStringList valueOptions() const {
    QStringList names;
    for (const auto& o : options)
      if (!o.kind.isEmpty()) names << o.name;
    return names;
  }
};

// The first words of a command's description in its usage lines (the text from
// the 26th column on, over as many lines as it goes), up to the first comma,
// colon, semicolon or parenthesis; none when it is a note on an option.
QString summaryOf(const QString& help) {
  // Counted from zero. A line is described when it is longer than 25 characters, has spaces at 23
  // and 24 and something other than a space at 25, so syntax that runs on through that column is
  // not taken for a description.
  constexpr int kColumn = 25;
  QString text;
  for (const QString& line : help.split(QLatin1Char('\n'))) {
    const bool described = line.size() > kColumn &&
                           line.mid(kColumn - 2, 2) == QLatin1String("  ") &&
                           line.at(kColumn) != QLatin1Char(' ');
    // Lines before the description are passed over, but the first undescribed line after it ends
    // the text, so that a later description in the same help is not joined on.
    if (!described) {
      if (!text.isEmpty()) break;
      continue;
    }
    text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + line.mid(kColumn).trimmed();
  }
  // "Adds a category, or fails" is cut to "Adds a category"; a text with none of these characters
  // stays whole.
  static const QRegularExpression end(QStringLiteral("[,:;(]"));
  const qsizetype cut = text.indexOf(end);
  if (cut >= 0) text.truncate(cut);
  text = text.trimmed();
  return text.startsWith(QLatin1Char('-')) ? QString() : text;
}

// The order of the tests matters: a flag has no value at all, and fixed choices win over what the
// option's name or field suggests.
QString valueKind(const OptionDef& o) {
  if (o.flag) return {};
  if (!o.choices.isEmpty()) return choiceKind(o.choices);
  if (o.name == QLatin1String("category") || o.field == QLatin1String("Category")) return kCategory;
  if (o.name == QLatin1String("query")) return kQuery;
  return kNothing;
}

// `i` must be an index into c.words. The list of choices may be shorter than the list of words,
// hence the check of its size first.
QString wordKind(const CommandDef& c, int i) {
  if (i < c.wordChoices.size() && !c.wordChoices[i].isEmpty()) return choiceKind(c.wordChoices[i]);
  const QString& field = c.words[i];
  // Also guards the call of c.table() below, which a command without a table could not answer.
  if (field.isEmpty() || !c.table) return kNothing;
  if (field == QLatin1String("Category")) return kCategory;
  // Tables are compared by address, so this holds only while table() returns a reference to one
  // and the same object. A "Description" of another table is free text and gets no completion.
  if (&c.table() == &SavedQueryRecord::table() && field == QLatin1String("Description"))
    return kSaved;
  if (field == QLatin1String("OriginalFilename") || field == QLatin1String("FieldContents"))
    return kFile;
  return kNothing;
}

// Added to the options of every command by completed(), and the only options offered while no
// command has been named.
const QStringList kGlobalFlags{QStringLiteral("--help"), QStringLiteral("--version")};

// Flattens the table into what the three script writers need. Each command's own options come
// first, then --json where the command has it, then the global flags; wordKinds gets one entry for
// each word, "-" included, because the engines find a word's kind by its position.
QList<CompletedCommand> completed(const QList<CommandDef>& commands) {
  QList<CompletedCommand> list;
  for (const CommandDef& c : commands) {
    CompletedCommand k{c.name, summaryOf(c.help), {}, {}};
    for (const OptionDef& o : c.options)
      k.options << CompletedOption{QStringLiteral("--") + o.name, valueKind(o)};
    if (c.json) k.options << CompletedOption{QStringLiteral("--json"), {}};
    for (const QString& flag : kGlobalFlags) k.options << CompletedOption{flag, {}};
    for (int i = 0; i < c.words.size(); ++i) k.wordKinds << wordKind(c, i);
    list << k;
  }
  return list;
}

// The words that may follow `prefix` (a command's first words, or none) on the
// way to a command's name, in the table's order, each once.
QStringList nextWords(const QList<CompletedCommand>& commands, const QString& prefix) {
  // Splitting an empty text would give one empty word rather than none, and then no command would
  // match the empty prefix.
  const QStringList said = prefix.isEmpty() ? QStringList() : prefix.split(QLatin1Char(' '));
  QStringList next;
  for (const auto& c : commands) {
    const QStringList words = c.name.split(QLatin1Char(' '));
    // Whole words are compared, so "cat" is no beginning of "category add". A command no longer
    // than the prefix is left out as well, which keeps at(said.size()) within range.
    if (words.size() <= said.size() || words.mid(0, said.size()) != said) continue;
    if (!next.contains(words.at(said.size()))) next << words.at(said.size());
  }
  return next;
}

// Every proper beginning of a command's name, the empty one first.
QStringList prefixes(const QList<CompletedCommand>& commands) {
  QStringList all{QString()};
  for (const auto& c : commands) {
    const QStringList words = c.name.split(QLatin1Char(' '));
    // Stops short of the full name: "category add" yields "category", and a command of one word
    // yields nothing beyond the empty beginning.
    for (int n = 1; n < words.size(); ++n) {
      const QString p = QStringList(words.mid(0, n)).join(QLatin1Char(' '));
      if (!all.contains(p)) all << p;
    }
  }
  return all;
}

// A text in single quotes for the shells (a quote inside ends the quotes,
// is escaped, and opens them again).
QString quoted(const QString& text) {
  // The text it's becomes 'it'\''s', which the shell reads as one word.
  QString q = text;
  q.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
  return QLatin1Char('\'') + q + QLatin1Char('\'');
}

// The data functions that bash and zsh share: the next words of a beginning of
// a command, what a command takes, and what completes an option's value.
QString bourneData(const QList<CompletedCommand>& commands) {
  // Each beginning becomes a case branch that echoes its next words: with "category add" and
  // "category list" in the table, 'category' echoes 'add list'. The two texts go into one arg()
  // call, so a percent sign in the first is not taken for a place marker.
  QString s = QStringLiteral("_brenvolt_cli_next() {\n  case $1 in\n");
  for (const QString& p : prefixes(commands))
    s += QStringLiteral("    %1) echo %2 ;;\n")
             .arg(quoted(p), quoted(nextWords(commands, p).join(QLatin1Char(' '))));
  s += QStringLiteral(
      "  esac\n}\n"
      "# Sets opts (every option of the command), vals (those that take a value) and\n"
      "# wordkinds (what completes each word); fails for a name that is no command.\n"
      "_brenvolt_cli_spec() {\n  case $1 in\n");
  // The branch for the empty name lets the scan finish with a successful call when no command was
  // found, leaving the global flags in opts.
  s += QStringLiteral("    '') opts=%1 vals='' wordkinds='' ;;\n")
           .arg(quoted(QStringList(kGlobalFlags).join(QLatin1Char(' '))));
  // The branch only assigns; opts, vals and wordkinds are locals of the calling completion
  // function, which the shells' dynamic scoping makes visible here. The three lists are joined
  // with spaces, so their entries must hold none.
  for (const auto& c : commands)
    s += QStringLiteral("    %1) opts=%2 vals=%3 wordkinds=%4 ;;\n")
             .arg(quoted(c.name), quoted(c.optionNames().join(QLatin1Char(' '))),
                  quoted(c.valueOptions().join(QLatin1Char(' '))),
                  quoted(c.wordKinds.join(QLatin1Char(' '))));
  // Failing for an unknown name is what tells the scan to go on gathering words. The value
  // function leaves out options of kind "-": it then prints nothing, and the engine's case on the
  // kind matches no branch.
  s += QStringLiteral("    *) return 1 ;;\n  esac\n}\n_brenvolt_cli_value() {\n  case $1 in\n");
  for (const auto& c : commands)
    for (const auto& o : c.options)
      if (!o.kind.isEmpty() && o.kind != kNothing)
        s += QStringLiteral("    %1) echo %2 ;;\n").arg(quoted(c.name + u' ' + o.name), o.kind);
  // Suppose "category add" has an --order that takes a value. For the words category add --order 5
  // Foo, "category" alone fails in the spec, "category add" becomes cmd and said is emptied,
  // --order sets skip, 5 is stepped over, and said ends as (Foo). The spaces around $vals make the
  // match one of whole option names. The last spec call sets opts, vals and wordkinds for the
  // result. The names come from the first tab-separated column of the listings, with errors
  // dropped so they don't disturb the prompt.
  s += QStringLiteral(
      "  esac\n}\n"
      "# Sets cmd (the command the words name) and said (the words given after it, or while\n"
      "# there is no command yet the words so far), past the options and the values of\n"
      "# those that take one; then what the command takes (_brenvolt_cli_spec).\n"
      "_brenvolt_cli_scan() {\n"
      "  local w skip=0\n"
      "  cmd='' said=()\n"
      "  for w in \"$@\"; do\n"
      "    if ((skip)); then\n"
      "      skip=0\n"
      "      continue\n"
      "    fi\n"
      "    if [[ $w == -* ]]; then\n"
      "      [[ -n $cmd && $w != *=* && \" $vals \" == *\" $w \"* ]] && skip=1\n"
      "      continue\n"
      "    fi\n"
      "    said+=(\"$w\")\n"
      "    if [[ -z $cmd ]] && _brenvolt_cli_spec \"${said[*]}\"; then\n"
      "      cmd=\"${said[*]}\"\n"
      "      said=()\n"
      "    fi\n"
      "  done\n"
      "  _brenvolt_cli_spec \"$cmd\"\n"
      "}\n"
      "# The names kept in the data folder, one a line.\n"
      "_brenvolt_cli_names() {\n"
      "  case $1 in\n"
      "    category) command brenvolt-cli categories 2>/dev/null | cut -f1 ;;\n"
      "    saved) command brenvolt-cli query list 2>/dev/null | cut -f1 ;;\n"
      "    query) command brenvolt-cli query list 2>/dev/null | cut -f1 | sed 's/^/@/' ;;\n"
      "  esac\n"
      "}\n");
  return s;
}

// The engine of each: the command named so far (_brenvolt_cli_scan), then what
// the word under the cursor may be.
QString bashScript(const QList<CompletedCommand>& commands) {
  // The scan gets the words between the program's name and the cursor, without the one being
  // typed. An option waiting for its value is tested first, so that a value starting with a dash
  // is not completed as an option. Arrays count from zero here, so with one word given,
  // ${#said[@]} is 1 and picks the second kind; beyond the last word the kind is empty and nothing
  // is offered. Names pass through printf %q because a name may hold spaces or characters special
  // to the shell.
  return QStringLiteral("# bash completion for brenvolt-cli (brenvolt-cli completion bash)\n") +
         bourneData(commands) +
         QStringLiteral(
             "_brenvolt_cli() {\n"
             "  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
             "  local cmd='' opts='' vals='' wordkinds='' kind='' w name\n"
             "  local -a said=() kinds=()\n"
             "  _brenvolt_cli_scan \"${COMP_WORDS[@]:1:COMP_CWORD-1}\"\n"
             "  COMPREPLY=()\n"
             "  if [[ -n $cmd && $prev == -* && \" $vals \" == *\" $prev \"* ]]; then\n"
             "    kind=$(_brenvolt_cli_value \"$cmd $prev\")\n"
             "  elif [[ $cur == -* ]]; then\n"
             "    COMPREPLY=($(compgen -W \"$opts\" -- \"$cur\"))\n"
             "    return\n"
             "  elif [[ -z $cmd ]]; then\n"
             "    COMPREPLY=($(compgen -W \"$(_brenvolt_cli_next \"${said[*]}\")\" -- \"$cur\"))\n"
             "    return\n"
             "  else\n"
             "    kinds=($wordkinds)\n"
             "    kind=${kinds[${#said[@]}]}\n"
             "  fi\n"
             "  case $kind in\n"
             "    file)\n"
             "      COMPREPLY=($(compgen -f -- \"$cur\"))\n"
             "      compopt -o filenames 2>/dev/null\n"
             "      ;;\n"
             "    choice:*)\n"
             "      w=${kind#choice:}\n"
             "      COMPREPLY=($(compgen -W \"${w//,/ }\" -- \"$cur\"))\n"
             "      ;;\n"
             "    category | saved | query)\n"
             "      # Matched here, not by compgen -W, which would expand what a name holds.\n"
             "      while IFS= read -r name; do\n"
             "        [[ -n $name && $name == \"$cur\"* ]] && COMPREPLY+=(\"$(printf '%q' "
             "\"$name\")\")\n"
             "      done < <(_brenvolt_cli_names \"$kind\")\n"
             "      ;;\n"
             "  esac\n"
             "}\n"
             "complete -F _brenvolt_cli brenvolt-cli\n");
}

QString zshScript(const QList<CompletedCommand>& commands) {
  // The #compdef line must stay first, as compinit reads it there. The flow is that of the bash
  // engine, with two differences of the shell: zsh does not split an unquoted variable, so ${=...}
  // asks for it, and its arrays count from one, hence the + 1 on the number of words given.
  // compadd does the matching against the typed word and the quoting itself.
  return QStringLiteral(
             "#compdef brenvolt-cli\n"
             "# zsh completion for brenvolt-cli (brenvolt-cli completion zsh)\n") +
         bourneData(commands) +
         QStringLiteral(
             "_brenvolt_cli() {\n"
             "  local cur=${words[CURRENT]} prev=${words[CURRENT-1]}\n"
             "  local cmd='' opts='' vals='' wordkinds='' kind='' w\n"
             "  local -a said kinds names\n"
             "  _brenvolt_cli_scan \"${(@)words[2,CURRENT-1]}\"\n"
             "  if [[ -n $cmd && $prev == -* && \" $vals \" == *\" $prev \"* ]]; then\n"
             "    kind=$(_brenvolt_cli_value \"$cmd $prev\")\n"
             "  elif [[ $cur == -* ]]; then\n"
             "    compadd -- ${=opts}\n"
             "    return\n"
             "  elif [[ -z $cmd ]]; then\n"
             "    compadd -- ${=$(_brenvolt_cli_next \"${said[*]}\")}\n"
             "    return\n"
             "  else\n"
             "    kinds=(${=wordkinds})\n"
             "    kind=${kinds[$(( ${#said} + 1 ))]}\n"
             "  fi\n"
             "  case $kind in\n"
             "    file) _files ;;\n"
             "    choice:*) compadd -- ${(s:,:)${kind#choice:}} ;;\n"
             "    category | saved | query)\n"
             "      names=(${(f)\"$(_brenvolt_cli_names $kind)\"})\n"
             "      compadd -- \"${names[@]}\"\n"
             "      ;;\n"
             "  esac\n"
             "}\n"
             "# Autoloaded from the function path the file is the completion function;\n"
             "# sourced, it registers the function with compdef.\n"
             "if [[ ${funcstack[1]} == _brenvolt-cli ]]; then\n"
             "  _brenvolt_cli \"$@\"\n"
             "elif (( $+functions[compdef] )); then\n"
             "  compdef _brenvolt_cli brenvolt-cli\n"
             "fi\n");
}

// Unlike the other two, fish gets no single engine function: the script registers one complete
// line for each candidate or option, with a condition that asks the helper functions where the
// cursor is.
QString fishScript(const QList<CompletedCommand>& commands) {
  QString s = QStringLiteral(
      "# fish completion for brenvolt-cli (brenvolt-cli completion fish)\n"
      "function __brenvolt_cli_commands\n    printf '%s\\n'");
  for (const auto& c : commands) s += u' ' + quoted(c.name);
  s += QStringLiteral(
      "\nend\n"
      "# The options of a command that take a value.\n"
      "function __brenvolt_cli_values\n    switch $argv[1]\n");
  // Commands without such options get no branch; the function then prints nothing and the scan
  // skips no word.
  for (const auto& c : commands)
    if (!c.valueOptions().isEmpty())
      s += QStringLiteral("        case %1\n            printf '%s\\n' %2\n")
               .arg(quoted(c.name), c.valueOptions().join(QLatin1Char(' ')));
  // The state function does the work of _brenvolt_cli_scan and prints its result as one line,
  // which the three conditions split at the bars. For category add Foo before the cursor it is
  // "category add|1|Foo"; for category alone it is "|1|category". The final complete -f turns file
  // names off for the whole program, so entries that want them must ask with -F.
  s += QStringLiteral(
      "    end\n"
      "end\n"
      "# \"COMMAND|N|WORDS\": the command named before the cursor, the number of its\n"
      "# words given, or (no command yet) the words said so far.\n"
      "function __brenvolt_cli_state\n"
      "    set -l cmd ''\n"
      "    set -l said\n"
      "    set -l skip 0\n"
      "    for w in (commandline -opc)[2..-1]\n"
      "        if test $skip = 1\n"
      "            set skip 0\n"
      "            continue\n"
      "        end\n"
      "        if string match -q -- '-*' $w\n"
      "            if test -n \"$cmd\"; and contains -- $w (__brenvolt_cli_values $cmd)\n"
      "                set skip 1\n"
      "            end\n"
      "            continue\n"
      "        end\n"
      "        set -a said $w\n"
      "        if test -z \"$cmd\"; and contains -- \"$said\" (__brenvolt_cli_commands)\n"
      "            set cmd \"$said\"\n"
      "            set said\n"
      "        end\n"
      "    end\n"
      "    printf '%s|%s|%s\\n' \"$cmd\" (count $said) \"$said\"\n"
      "end\n"
      "function __brenvolt_cli_next\n"
      "    set -l s (string split '|' -- (__brenvolt_cli_state))\n"
      "    test -z \"$s[1]\"; and test \"$s[3]\" = \"$argv[1]\"\n"
      "end\n"
      "function __brenvolt_cli_is\n"
      "    set -l s (string split '|' -- (__brenvolt_cli_state))\n"
      "    test \"$s[1]\" = \"$argv[1]\"\n"
      "end\n"
      "function __brenvolt_cli_at\n"
      "    set -l s (string split '|' -- (__brenvolt_cli_state))\n"
      "    test \"$s[1]\" = \"$argv[1]\"; and test \"$s[2]\" = \"$argv[2]\"\n"
      "end\n"
      "function __brenvolt_cli_names\n"
      "    switch $argv[1]\n"
      "        case category\n"
      "            command brenvolt-cli categories 2>/dev/null | string split -f1 \\t\n"
      "        case saved\n"
      "            command brenvolt-cli query list 2>/dev/null | string split -f1 \\t\n"
      "        case query\n"
      "            command brenvolt-cli query list 2>/dev/null | string split -f1 \\t |"
      " string replace -r '^' @\n"
      "    end\n"
      "end\n"
      "complete -c brenvolt-cli -f\n");
  // The part of a complete line that describes an option's value: -r demands one, and -x demands
  // one and rules out files. mid(7) drops "choice:", so "choice:a,b" gives -x -a 'a b'. The call
  // of __brenvolt_cli_names stands in single quotes so that fish runs it at completion time, not
  // when the script is loaded.
  auto values = [](const QString& kind) -> QString {
    if (kind == kFile) return QStringLiteral(" -r -F");
    if (kind.startsWith(QLatin1String("choice:")))
      return QStringLiteral(" -x -a ") + quoted(kind.mid(7).replace(u',', u' '));
    if (kind == kNothing) return QStringLiteral(" -x");
    return QStringLiteral(" -x -a '(__brenvolt_cli_names %1)'").arg(kind);
  };
  for (const QString& p : prefixes(commands))
    for (const QString& w : nextWords(commands, p)) {
      // Stays empty unless the prefix and the word together are a full name: "add" after
      // "category" gets the summary of "category add", while "category" gets none if it is only a
      // beginning.
      QString summary;
      for (const auto& c : commands)
        if (c.name == (p.isEmpty() ? w : p + u' ' + w)) summary = c.summary;
      s += QStringLiteral("complete -c brenvolt-cli -n \"__brenvolt_cli_next %1\" -a %2")
               .arg(quoted(p), quoted(w));
      if (!summary.isEmpty()) s += QStringLiteral(" -d ") + quoted(summary);
      s += u'\n';
    }
  // Covers the time before a command is named; afterwards the flags come from each command's own
  // options. fish wants a long option without its dashes, hence mid(2).
  for (const QString& flag : kGlobalFlags)
    s += QStringLiteral("complete -c brenvolt-cli -n \"__brenvolt_cli_is ''\" -l %1\n")
             .arg(flag.mid(2));
  for (const auto& c : commands) {
    for (const auto& o : c.options) {
      s += QStringLiteral("complete -c brenvolt-cli -n \"__brenvolt_cli_is %1\" -l %2")
               .arg(quoted(c.name), o.name.mid(2));
      // A flag gets no value part, so fish does not take the word after it as its value.
      if (!o.kind.isEmpty()) s += values(o.kind);
      s += u'\n';
    }
    // `i` is compared with the number of words already given, so the entry for word 0 applies
    // right after the command's name and that for word 1 once one word stands there.
    for (int i = 0; i < c.wordKinds.size(); ++i) {
      const QString& kind = c.wordKinds[i];
      // No entry is needed to keep files out, as the general -f already does so.
      if (kind == kNothing) continue;
      s += QStringLiteral("complete -c brenvolt-cli -n \"__brenvolt_cli_at %1 %2\"")
               .arg(quoted(c.name))
               .arg(i);
      // These are plain words, not option values, so they go without the -r and -x that values()
      // adds.
      if (kind == kFile)
        s += QStringLiteral(" -F");
      else if (kind.startsWith(QLatin1String("choice:")))
        s += QStringLiteral(" -a ") + quoted(kind.mid(7).replace(u',', u' '));
      else
        s += QStringLiteral(" -a '(__brenvolt_cli_names %1)'").arg(kind);
      s += u'\n';
    }
  }
  return s;
}

}  // namespace

// Keep in step with completionScript: a name listed here needs a branch there.
QStringList completionShells() {
  return {QStringLiteral("bash"), QStringLiteral("zsh"), QStringLiteral("fish")};
}

// The name must match exactly, in lower case. All three writers work from the same flattened list,
// so a change in completed() reaches every shell.
std::optional<QString> completionScript(const QList<CommandDef>& commands, const QString& shell) {
  const QList<CompletedCommand> list = completed(commands);
  if (shell == QLatin1String("bash")) return bashScript(list);
  if (shell == QLatin1String("zsh")) return zshScript(list);
  if (shell == QLatin1String("fish")) return fishScript(list);
  return std::nullopt;
}

}  // namespace bv
