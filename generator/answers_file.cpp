/*
 * Turns an answers file into an AnswersFile and gathers what is wrong with it in the caller's
 * problem list. ReadAnswersFile gets the bytes and hands them to ReadAnswersText, which puts them
 * through the size limit, the nesting check, the screening and the TOML parser in that order; the
 * first of these to refuse ends the reading. Once the text has parsed, a fault in a key or value
 * adds a problem and the walk goes on, so one call can tell several. The list may already hold
 * problems, so the result says only whether this call added one.
 */
#include "generator/answers_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <toml++/toml.h>

#include "generator/toml_answers.h"
#include "generator/toml_screening.h"
#include "platform/cp437.h"
#include "platform/messages.h"
#include "platform/utf8.h"

namespace generator {

namespace {

// The code has at least four hex digits: é gives "U+00E9 (é)".
std::string CharacterName(char32_t Character) {
  char Code[16];
  std::snprintf(Code, sizeof Code, "U+%04X", static_cast<unsigned>(Character));
  // A character that would break the line or reorder it is named only by its code.
  const std::string Shown = platform::EncodeUtf8(Character);
  if (platform::EscapeText(Shown) != Shown) return Code;
  return std::string(Code) + " (" + Shown + ")";
}

// A declared type: one of DeclarableTypes, in either case.
void TakeType(const toml::node& Node, const std::string& What, DeclaredShape& Declared,
              std::vector<AnswersProblem>& Problems) {
  const std::string Types = DeclarableTypes;
  const toml::value<std::string>* Value = Node.as_string();
  // A node that is no string leaves Letter empty, and so fails the same length test as a string
  // that is too long.
  std::string Letter = Value ? Value->get() : "";
  // The cast to unsigned char is needed because toupper is undefined for the negative values a
  // plain char can have.
  if (Letter.size() == 1) Letter[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(Letter[0])));
  if (Letter.size() != 1 || Types.find(Letter[0]) == std::string::npos) {
    Problems.push_back({LineOf(Node), What + " must be \"C\", \"N\", \"L\" or \"D\""});
    return;
  }
  // The letter itself is the value of the FieldType, so DeclarableTypes may hold only letters that
  // are values of that enum.
  Declared.Type = static_cast<tables::FieldType>(Letter[0]);
}

// Decimals as a count; whether they fit the width is the table's to say.
void TakeDecimals(const toml::node& Node, const std::string& What, DeclaredShape& Declared,
                  std::vector<AnswersProblem>& Problems) {
  const toml::value<int64_t>* Value = Node.as_integer();
  if (!Value || Value->get() < 0) {
    Problems.push_back({LineOf(Node), What + " must be a whole number, 0 or more"});
    return;
  }
  // Capped before it is narrowed to int: 4294967298 would otherwise typically turn into 2 and pass
  // for a sensible count.
  Declared.Decimals = static_cast<int>(std::min<int64_t>(Value->get(), 999));
}

// Each call adds exactly one entry to File.Fields, even for an element that is no table or has
// faults. The place in the vector is what pairs a table with its slot later, so a skipped entry
// would shift the names after it.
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
    else if (Name == "type")
      TakeType(Value, What + " type", Field.Declared, Problems);
    else if (Name == "decimals")
      TakeDecimals(Value, What + " decimals", Field.Declared, Problems);
    else
      Problems.push_back({LineOf(Key), What + ": unknown key " + KeyText(Name)});
    // A toml::table is walked in the order of its keys, not of the file, so the last line has to
    // be a running maximum.
    File.LastLine = std::max(File.LastLine, LineOf(Value));
  }
  // A name that is present but was not taken is not called missing as well.
  if (!Field.Name.Given && Table->find("name") == Table->end())
    Problems.push_back({Field.Line, What + ": missing key 'name'"});
  File.Fields.push_back(Field);
}

}  // namespace

// Text is built up as the characters are converted, so after a failure it holds those before the
// refused one and must not be used.
bool AnswerTextToCp437(const std::string& Utf8, std::string& Text, std::string& Problem) {
  Text.clear();
  for (size_t At = 0; At < Utf8.size();) {
    const platform::Utf8Character Decoded = platform::DecodeUtf8(std::string_view(Utf8).substr(At));
    if (Decoded.Result != platform::Utf8Character::Outcome::Complete) {
      Problem = "is not UTF-8";
      return false;
    }
    // Moves on by bytes, not characters: é takes two bytes of Utf8 and adds one to Text.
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

// The order must be that of the enum Question, whose values serve as indexes here and in
// AnswersFile::Answers: Question::Database is 2, and so is the place of "database".
const std::array<std::string, 8>& AnswerKeys() {
  static const std::array<std::string, 8> Keys = {"author",     "screen_file", "database",      "report_form",
                                                  "label_form", "index_key",   "search_prompt", "system_title"};
  return Keys;
}

std::string ProblemLine(const std::string& FileName, const AnswersProblem& Problem) {
  return platform::ShownValue(FileName) + (Problem.Line > 0 ? ":" + std::to_string(Problem.Line) : "") + ": " +
         Problem.What;
}

namespace {

std::optional<AnswersProblem> NestingProblem(const std::string& Bytes) {
  // Lines count from 1, so 0 is free to mean that nothing nests too deep.
  const int Line = LineNestingDeeperThan(Bytes, MaxAnswersNesting);
  if (Line == 0) return std::nullopt;
  return AnswersProblem{Line, "tables, arrays or dotted keys nest deeper than " + std::to_string(MaxAnswersNesting) +
                                  " levels; an answers file needs three"};
}

std::string CannotBeRead(int Error) { return std::string("cannot be read: ") + std::strerror(Error); }

std::string TooBig() {
  return "is larger than " + std::to_string(MaxAnswersFileBytes / (1024 * 1024)) +
         " MiB, the most an answers file may be";
}

// Reads at most Limit + 1 bytes of the open file, so that a file over the
// limit is told from one at it without reading the rest.
bool ReadAtMost(int Descriptor, size_t Limit, std::string& Bytes, int& Error) {
  Bytes.clear();
  char Buffer[65536];
  // Reaching Limit + 1 bytes ends the loop with true; the caller tells the excess by the size.
  // While the loop runs at least one byte is asked for, so a read of 0 can only mean the end of
  // the file.
  while (Bytes.size() <= Limit) {
    // With a limit of 1048576, sixteen full buffers reach the limit and the next read asks for
    // just one byte more.
    const ssize_t Got = ::read(Descriptor, Buffer, std::min(sizeof Buffer, Limit + 1 - Bytes.size()));
    if (Got == 0) return true;
    if (Got < 0) {
      // A signal came before any byte was read; nothing is lost by asking again.
      if (errno == EINTR) continue;
      // Kept at once, since the caller closes the descriptor before it makes the message, and that
      // may change errno.
      Error = errno;
      return false;
    }
    Bytes.append(Buffer, static_cast<size_t>(Got));
  }
  return true;
}

}  // namespace

bool ReadAnswersFile(const std::string& Path, AnswersFile& File, std::vector<AnswersProblem>& Problems) {
  File = AnswersFile{};
  File.FileName = Path;
  const int Descriptor = ::open(Path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (Descriptor < 0) {
    Problems.push_back({0, CannotBeRead(errno)});
    return false;
  }
  struct stat Info;
  std::string Bytes;
  int Error = 0;
  // Asks the open descriptor, not the path, so that size and identity belong to the file being
  // read even if the name is given to another meanwhile.
  bool Read = ::fstat(Descriptor, &Info) == 0;
  if (!Read) Error = errno;
  // A plain file says its size: one too big is refused without reading it.
  const bool KnownTooBig =
      Read && S_ISREG(Info.st_mode) &&
      static_cast<unsigned long long>(Info.st_size) > static_cast<unsigned long long>(MaxAnswersFileBytes);
  if (Read && !KnownTooBig) Read = ReadAtMost(Descriptor, MaxAnswersFileBytes, Bytes, Error);
  ::close(Descriptor);
  if (!Read) {
    Problems.push_back({0, CannotBeRead(Error)});
    return false;
  }
  // A pipe has no size to go by beforehand, so the bytes read are measured too.
  if (KnownTooBig || Bytes.size() > MaxAnswersFileBytes) {
    Problems.push_back({0, TooBig()});
    return false;
  }
  const bool Taken = ReadAnswersText(Bytes, Path, File, Problems);
  // Set after ReadAnswersText, which starts by resetting File and would wipe it out. It is set
  // even when problems were found, as CheckAnswers still compares it.
  File.Identity = {true, static_cast<unsigned long long>(Info.st_dev), static_cast<unsigned long long>(Info.st_ino)};
  return Taken;
}

bool ReadAnswersText(const std::string& Bytes, const std::string& FileName, AnswersFile& File,
                     std::vector<AnswersProblem>& Problems) {
  const size_t ProblemsBefore = Problems.size();
  File = AnswersFile{};
  File.FileName = FileName;
  if (Bytes.size() > MaxAnswersFileBytes) {
    Problems.push_back({0, TooBig()});
    return false;
  }
  if (const std::optional<AnswersProblem> Deep = NestingProblem(Bytes)) {
    Problems.push_back(*Deep);
    return false;
  }
  std::string Screened, What;
  if (int Line = 0; !ScreenTomlText(Bytes, Screened, Line, What)) {
    Problems.push_back({Line, What});
    return false;
  }
  toml::table Table;
  try {
    Table = toml::parse(Screened, FileName);
  } catch (const toml::parse_error& Error) {
    Problems.push_back(
        {static_cast<int>(Error.source().begin.line), platform::EscapeText(std::string(Error.description()))});
    return false;
  }
  // Set before the keys are looked at: a file with wrong keys still counts as parsed, so
  // CheckAnswers can add its own problems to these.
  File.Parsed = true;

  for (auto&& [Key, Value] : Table) {
    const std::string Name(Key.str());
    File.LastLine = std::max(File.LastLine, LineOf(Value));
    const auto& Keys = AnswerKeys();
    const auto Found = std::find(Keys.begin(), Keys.end(), Name);
    if (Found != Keys.end()) {
      TakeString(Value, Name, File.Answers[static_cast<size_t>(Found - Keys.begin())], Problems);
    } else if (Name == "field") {
      // A single [field] table is no array and ends up here, with the message asking for
      // [[field]].
      const toml::array* Tables = Value.as_array();
      if (!Tables) {
        Problems.push_back({LineOf(Value), "field must be tables, one [[field]] per slot"});
        continue;
      }
      int Number = 0;
      for (const toml::node& Element : *Tables) TakeField(Element, ++Number, File, Problems);
    } else if (Name == "report") {
      TakeReport(Value, File.Report, Problems, File.LastLine);
    } else if (Name == "label") {
      TakeLabel(Value, File.Label, Problems, File.LastLine);
    } else {
      Problems.push_back({LineOf(Key), "unknown key " + KeyText(Name)});
    }
  }
  // Looks at the table as well as at Given, so a key with a value of the wrong type is not
  // reported as missing too.
  for (size_t I = 0; I < AnswerKeys().size(); ++I)
    if (!File.Answers[I].Given && !Table.contains(AnswerKeys()[I]))
      Problems.push_back({0, "missing key '" + AnswerKeys()[I] + "'"});
  return Problems.size() == ProblemsBefore;
}

}  // namespace generator
