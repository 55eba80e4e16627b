// LIST and DISPLAY: one line per record, the record number first unless OFF,
// the values joined by one blank; headings only with SET HEADINGS ON;
// DISPLAY over a scope pauses after each windowful.
#include <algorithm>
#include <memory>
#include <optional>

#include "language/errors.h"
#include "language/evaluator.h"
#include "language/value_text.h"
#include "runner/data_commands_scope.h"
#include "runner/printer.h"
#include "runner/record_cursor.h"
#include "tables/table.h"

namespace runner {

using language::Expression;
using language::ExpressionKind;
using language::ExpressionPtr;
using language::LanguageError;
using language::Operator;
using language::OperatorText;
using values::Value;

namespace {

// An expression written back as text, for its heading.
std::string ExpressionText(const Expression& E) {
  switch (E.Kind) {
    case ExpressionKind::Literal:
      if (E.Constant.Type == values::ValueType::Character) return "\"" + E.Constant.Text + "\"";
      {
        std::string Text = language::DisplayText(E.Constant);
        const size_t First = Text.find_first_not_of(' ');
        return First == std::string::npos ? Text : Text.substr(First);
      }
    case ExpressionKind::Variable: return E.Alias.empty() ? E.Name : E.Alias + "->" + E.Name;
    case ExpressionKind::Call: {
      std::string Text = E.Name + "(";
      for (size_t I = 0; I < E.Operands.size(); ++I) Text += (I ? "," : "") + ExpressionText(*E.Operands[I]);
      return Text + ")";
    }
    case ExpressionKind::Prefix: {
      const Operator Op = E.Operators[0];
      return OperatorText(Op) + std::string(Op == Operator::Not ? " " : "") + ExpressionText(*E.Operands[0]);
    }
    case ExpressionKind::Chain: {
      std::string Text = ExpressionText(*E.Operands[0]);
      for (size_t I = 0; I < E.Operators.size(); ++I) {
        const Operator Op = E.Operators[I];
        const bool Worded = Op == Operator::And || Op == Operator::Or;
        Text += Worded ? std::string(" ") + OperatorText(Op) + " " : OperatorText(Op);
        Text += ExpressionText(*E.Operands[I + 1]);
      }
      return Text;
    }
  }
  return {};
}

struct Column {
  ExpressionPtr Value;
  int Field = -1;  // a bare field: shown as the table stores it
  std::string Heading;
};

std::vector<Column> ColumnsOf(Session& S, const language::Command& C) {
  std::vector<Column> Columns;
  const tables::Table& T = S.Table.OpenTableRef();
  if (C.Values.empty()) {
    for (size_t I = 0; I < T.Fields().size(); ++I) {
      auto Name = std::make_shared<Expression>();
      Name->Kind = ExpressionKind::Variable;
      Name->Name = T.Fields()[I].Name;
      Columns.push_back({Name, static_cast<int>(I), T.Fields()[I].Name});
    }
    return Columns;
  }
  for (const ExpressionPtr& E : C.Values) {
    Column Made{E, -1, ExpressionText(*E)};
    if (E->Kind == ExpressionKind::Variable && (E->Alias.empty() || E->Alias == S.Table.Alias()))
      Made.Field = S.Table.FieldIndex(E->Name);
    Columns.push_back(Made);
  }
  return Columns;
}

// A field as the table stores it (a number at its width and decimals);
// any other value as ? shows it.
std::string CellText(Session& S, const Column& Of) {
  if (Of.Field >= 0) {
    const tables::Table& T = S.Table.OpenTableRef();
    const tables::FieldDescriptor& Field = T.Fields()[static_cast<size_t>(Of.Field)];
    if (Field.Type == tables::FieldType::Numeric)
      return S.Table.CurrentRecord().Bytes.substr(static_cast<size_t>(Field.Offset), static_cast<size_t>(Field.Length));
    return language::DisplayText(T.FieldValue(S.Table.CurrentRecord(), Of.Field));
  }
  return language::DisplayText(language::Evaluate(*Of.Value, S));
}

std::string RecordNumberText(double Number) {
  std::string Text = std::to_string(static_cast<long long>(Number));
  return std::string(Text.size() < 7 ? 7 - Text.size() : 0, ' ') + Text;
}

// A number stands at the right of its column, heading and values alike, so
// that its digits line up under the heading's end; anything else at the left.
std::string Padded(std::string Text, size_t Width, bool Right) {
  if (Text.size() >= Width) return Text;
  return Right ? std::string(Width - Text.size(), ' ') + Text : Text.append(Width - Text.size(), ' ');
}

bool IsNumeric(Session& S, const Column& Of) {
  if (Of.Field >= 0)
    return S.Table.OpenTableRef().Fields()[static_cast<size_t>(Of.Field)].Type == tables::FieldType::Numeric;
  return language::Evaluate(*Of.Value, S).Type == values::ValueType::Numeric;
}

}  // namespace

void ListRecords(Session& S, const language::Command& C) {
  if (!S.Table.IsOpen()) throw LanguageError("No database is in use");
  const bool Numbered = C.Option != "OFF";
  const std::vector<Column> Columns = ColumnsOf(S, C);
  std::unique_ptr<Printer> Paper;
  std::unique_ptr<PrintJob> Job;
  if (C.RawText == "TO PRINT") {
    Paper = std::make_unique<Printer>(S.Options.Printer);
    Job = std::make_unique<PrintJob>(*Paper, &S.PrintJobsDone);
  }
  // DISPLAY over a scope stops when the window is full, as WAIT does, so
  // that no line scrolls away unread; LIST runs on. The rows are counted
  // from the command's start and again after each pause: the window's
  // height less the prompt's row.
  // Standard output, without a terminal, is read by no one as it comes.
  const bool Pausing = C.Kind == language::Verb::Display && S.Display.StreamsToScreen() &&
                       (C.Scope.Kind != language::Scope::Kinds::Default || C.Scope.For || C.Scope.While);
  int RowsShown = 0;
  const auto Emit = [&](const std::string& Line) {
    if (Line.size() > language::MaxStringLength) throw LanguageError("String longer than 65,535 bytes");
    if (Pausing && S.Display.Console()) {
      const CellRect Area = S.Display.OutputArea();
      const size_t Width = static_cast<size_t>(std::max(1, Area.Right - Area.Left + 1));
      const int Rows = static_cast<int>(std::max<size_t>(1, (Line.size() + Width - 1) / Width));
      if (RowsShown > 0 && RowsShown + Rows > Area.Bottom - Area.Top) {
        S.Table.Flush();
        S.Display.Wait(std::nullopt);
        RowsShown = 0;
      }
      RowsShown += Rows;
    }
    S.Display.StreamLine(Line);
    if (Paper) Paper->WriteLine(Line);
  };
  // With headings each column is as wide as its heading or its values on
  // the record the command starts from, whichever is wider, and each
  // heading as wide as its column.
  std::vector<size_t> Widths(Columns.size(), 0);
  std::vector<bool> Right(Columns.size(), false);
  if (S.Set.Headings) {
    std::string Heading = Numbered ? "Record#" : "";
    for (size_t I = 0; I < Columns.size(); ++I) {
      Widths[I] = std::max(Columns[I].Heading.size(), CellText(S, Columns[I]).size());
      Right[I] = IsNumeric(S, Columns[I]);
      if (I > 0 || Numbered) Heading += ' ';
      Heading += Padded(Columns[I].Heading, Widths[I], Right[I]);
    }
    Emit(Heading);
  }
  RecordCursor Records(S, C.Scope, C.Kind == language::Verb::List ? DefaultScope::All : DefaultScope::Current);
  while (Records.Next()) {
    std::string Line = Numbered ? RecordNumberText(S.Table.RecordNumber()) : "";
    for (size_t I = 0; I < Columns.size(); ++I) {
      if (I > 0 || Numbered) Line += ' ';
      Line += Padded(CellText(S, Columns[I]), Widths[I], Right[I]);
      if (Line.size() > language::MaxStringLength) throw LanguageError("String longer than 65,535 bytes");
    }
    Emit(Line);
  }
  if (Job) Job->Finish();
}

}  // namespace runner
