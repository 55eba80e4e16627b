#include "generator/answers_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include <toml++/toml.h>

#include "platform/cp437.h"
#include "platform/utf8.h"

namespace generator {

namespace {

int LineOf(const toml::node& Node) { return static_cast<int>(Node.source().begin.line); }

bool IsControl(char32_t Character) { return Character < 0x20 || (Character >= 0x7f && Character < 0xa0); }

std::string CharacterName(char32_t Character) {
  char Code[16];
  std::snprintf(Code, sizeof Code, "U+%04X", static_cast<unsigned>(Character));
  // Controls are named only by their code: shown as they are they would break the line.
  if (IsControl(Character)) return Code;
  return std::string(Code) + " (" + platform::EncodeUtf8(Character) + ")";
}

// Text of the file (a quoted key may hold any character) or of the TOML
// reader (which quotes what it saw) as a message shows it: a control
// character, shown as it is, would break the problem's line or reach the
// terminal as a command, so it is shown as TOML escapes it, and a byte that
// is not UTF-8 as \xNN.
std::string Printable(const std::string& Text) {
  std::string Shown;
  for (size_t At = 0; At < Text.size();) {
    const platform::Utf8Character Decoded = platform::DecodeUtf8(std::string_view(Text).substr(At));
    char Escape[8];
    if (Decoded.Result != platform::Utf8Character::Outcome::Complete) {
      std::snprintf(Escape, sizeof Escape, "\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(Text[At])));
      Shown += Escape;
      ++At;
      continue;
    }
    if (IsControl(Decoded.Character)) {
      std::snprintf(Escape, sizeof Escape, "\\u%04X", static_cast<unsigned>(Decoded.Character));
      Shown += Escape;
    } else {
      Shown.append(Text, At, Decoded.Length);
    }
    At += Decoded.Length;
  }
  return Shown;
}

std::string KeyText(const std::string& Key) { return "'" + Printable(Key) + "'"; }

// The string's characters as code page 437, or why not.
bool TakeString(const toml::node& Node, const std::string& What, GivenAnswer& Answer,
                std::vector<AnswersProblem>& Problems) {
  Answer.Line = LineOf(Node);
  const toml::value<std::string>* Value = Node.as_string();
  if (!Value) {
    Problems.push_back({Answer.Line, What + " must be a string"});
    return false;
  }
  std::string Text, Problem;
  if (!AnswerTextToCp437(Value->get(), Text, Problem)) {
    Problems.push_back({Answer.Line, What + ": " + Problem});
    return false;
  }
  Answer.Given = true;
  Answer.Text = Text;
  return true;
}

void TakeField(const toml::node& Node, int Number, AnswersFile& File, std::vector<AnswersProblem>& Problems) {
  GivenField Field;
  Field.Line = LineOf(Node);
  const std::string What = "field " + std::to_string(Number);
  const toml::table* Table = Node.as_table();
  if (!Table) {
    Problems.push_back({Field.Line, What + " must be a table ([[field]])"});
    File.Fields.push_back(Field);
    return;
  }
  for (auto&& [Key, Value] : *Table) {
    const std::string Name(Key.str());
    if (Name == "name")
      TakeString(Value, What + " name", Field.Name, Problems);
    else if (Name == "picture")
      TakeString(Value, What + " picture", Field.Picture, Problems);
    else
      Problems.push_back({static_cast<int>(Key.source().begin.line), What + ": unknown key " + KeyText(Name)});
    File.LastLine = std::max(File.LastLine, LineOf(Value));
  }
  if (!Field.Name.Given && Table->find("name") == Table->end())
    Problems.push_back({Field.Line, What + ": missing key 'name'"});
  File.Fields.push_back(Field);
}

}  // namespace

bool AnswerTextToCp437(const std::string& Utf8, std::string& Text, std::string& Problem) {
  Text.clear();
  for (size_t At = 0; At < Utf8.size();) {
    const platform::Utf8Character Decoded = platform::DecodeUtf8(std::string_view(Utf8).substr(At));
    if (Decoded.Result != platform::Utf8Character::Outcome::Complete) {
      Problem = "is not UTF-8";
      return false;
    }
    At += Decoded.Length;
    const std::optional<unsigned char> Code = platform::AnswerCharacterToCp437(Decoded.Character);
    if (!Code) {
      Problem = "the character " + CharacterName(Decoded.Character) + " cannot be typed: code page 437 has no such key";
      return false;
    }
    Text += static_cast<char>(*Code);
  }
  return true;
}

const std::array<std::string, 8>& AnswerKeys() {
  static const std::array<std::string, 8> Keys = {"author",     "screen_file", "database",      "report_form",
                                                  "label_form", "index_key",   "search_prompt", "system_title"};
  return Keys;
}

std::string ProblemLine(const std::string& FileName, const AnswersProblem& Problem) {
  return FileName + (Problem.Line > 0 ? ":" + std::to_string(Problem.Line) : "") + ": " + Problem.What;
}

bool ReadAnswersFile(const std::string& Path, AnswersFile& File, std::vector<AnswersProblem>& Problems) {
  File = AnswersFile{};
  File.FileName = Path;
  std::ifstream In(Path, std::ios::binary);
  if (!In) {
    Problems.push_back({0, std::string("cannot be read: ") + std::strerror(errno)});
    return false;
  }
  const std::string Bytes((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  if (In.bad()) {
    Problems.push_back({0, std::string("cannot be read: ") + std::strerror(errno)});
    return false;
  }
  return ReadAnswersText(Bytes, Path, File, Problems);
}

bool ReadAnswersText(const std::string& Bytes, const std::string& FileName, AnswersFile& File,
                     std::vector<AnswersProblem>& Problems) {
  const size_t ProblemsBefore = Problems.size();
  File = AnswersFile{};
  File.FileName = FileName;
  toml::table Table;
  try {
    Table = toml::parse(Bytes, FileName);
  } catch (const toml::parse_error& Error) {
    Problems.push_back({static_cast<int>(Error.source().begin.line), Printable(std::string(Error.description()))});
    return false;
  }
  File.Parsed = true;

  for (auto&& [Key, Value] : Table) {
    const std::string Name(Key.str());
    File.LastLine = std::max(File.LastLine, LineOf(Value));
    const auto& Keys = AnswerKeys();
    const auto Found = std::find(Keys.begin(), Keys.end(), Name);
    if (Found != Keys.end()) {
      TakeString(Value, Name, File.Answers[static_cast<size_t>(Found - Keys.begin())], Problems);
    } else if (Name == "field") {
      const toml::array* Tables = Value.as_array();
      if (!Tables) {
        Problems.push_back({LineOf(Value), "field must be tables, one [[field]] per slot"});
        continue;
      }
      int Number = 0;
      for (const toml::node& Element : *Tables) TakeField(Element, ++Number, File, Problems);
    } else {
      Problems.push_back({static_cast<int>(Key.source().begin.line), "unknown key " + KeyText(Name)});
    }
  }
  for (size_t I = 0; I < AnswerKeys().size(); ++I)
    if (!File.Answers[I].Given && !Table.contains(AnswerKeys()[I]))
      Problems.push_back({0, "missing key '" + AnswerKeys()[I] + "'"});
  return Problems.size() == ProblemsBefore;
}

}  // namespace generator
