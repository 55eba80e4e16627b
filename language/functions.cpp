// The built-in functions of the dialect.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

#include "language/errors.h"
#include "language/evaluator.h"
#include "language/value_text.h"
#include "platform/letter_case.h"
#include "values/calendar.h"
#include "values/number_text.h"

namespace language {

namespace {

using Arguments = std::vector<Value>;

// Both bounds are inclusive, and CallFunction checks them before Work runs. A Work may therefore
// read its first MinArguments arguments unasked, but must test A.size() before touching an
// optional one.
struct FunctionEntry {
  size_t MinArguments;
  size_t MaxArguments;
  std::function<Value(const Arguments&, Environment&)> Work;
};

// Checks the type but not Index, which the caller must know to be present. The reference returned
// points into A and lives no longer than it. Index counts from 0, the message from 1.
const Value& Need(const Arguments& A, size_t Index, ValueType Type, const char* Function) {
  if (A[Index].Type != Type)
    throw LanguageError(std::string("Data type mismatch: ") + Function + "() needs a " + TypeName(Type) +
                        " value as argument " + std::to_string(Index + 1) + ", not " + TypeName(A[Index].Type));
  return A[Index];
}

// Function serves only the wording of the error, here and in Number and Day.
const std::string& Text(const Arguments& A, size_t Index, const char* Function) {
  return Need(A, Index, ValueType::Character, Function).Text;
}

double Number(const Arguments& A, size_t Index, const char* Function) {
  return Need(A, Index, ValueType::Numeric, Function).Number;
}

// A count or position taken from a number: whole, and kept to what a string can hold.
long Whole(double N) {
  // The negated comparisons also settle a NaN: it fails this first test and comes out as the lower
  // bound. Without the two bounds the cast below could meet a value that long cannot hold, which
  // is undefined.
  if (!(N > -1e9)) return -1000000000L;
  if (!(N < 1e9)) return 1000000000L;
  // The fraction is dropped toward zero, so 2.9 gives 2 and -0.5 gives 0.
  return static_cast<long>(std::trunc(N));
}

// The result may be 0, an empty date. Functions that name or take apart a day test for it before
// they ask the calendar.
std::int32_t Day(const Arguments& A, size_t Index, const char* Function) {
  return Need(A, Index, ValueType::Date, Function).Day;
}

// Cuts spaces only; a tab at the end stays. A string of nothing but spaces becomes empty.
std::string WithoutTrailingBlanks(const std::string& S) {
  const size_t End = S.find_last_not_of(' ');
  return End == std::string::npos ? std::string() : S.substr(0, End + 1);
}

std::string WithoutLeadingBlanks(const std::string& S) {
  const size_t Start = S.find_first_not_of(' ');
  // An all-blank string has no Start, and substr(npos) would throw std::out_of_range.
  return Start == std::string::npos ? std::string() : S.substr(Start);
}

// A count of zero or less gives an empty string. An empty S returns at once too, as it would pass
// the length check with any count and then loop up to a billion times for nothing.
std::string Repeated(const std::string& S, long Count) {
  if (Count <= 0 || S.empty()) return "";
  // Multiplied as doubles, since the product of two integers might overflow where long or size_t
  // has 32 bits. Checking before reserve means that a huge count fails without taking memory: 2
  // bytes 40,000 times are 80,000, over the limit.
  if (static_cast<double>(S.size()) * static_cast<double>(Count) > static_cast<double>(MaxStringLength))
    throw LanguageError("String longer than 65,535 bytes");
  std::string Result;
  Result.reserve(S.size() * static_cast<size_t>(Count));
  for (long I = 0; I < Count; ++I) Result += S;
  return Result;
}

// Both tables are indexed with the calendar's number less one, so Sunday and January stand for 1.
const char* const DayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const MonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};

// Reads the number at the start of S and ignores the rest: blanks, one sign, digits, then a point
// with more digits. " 12.50abc" gives 12.5 with 2 decimals, and "abc" gives 0.
Value ValOf(const std::string& S) {
  size_t I = 0;
  while (I < S.size() && S[I] == ' ') ++I;
  const size_t Start = I;
  if (I < S.size() && (S[I] == '-' || S[I] == '+')) ++I;
  while (I < S.size() && S[I] >= '0' && S[I] <= '9') ++I;
  int Decimals = -1;
  if (I < S.size() && S[I] == '.') {
    ++I;
    const size_t Digits = I;
    while (I < S.size() && S[I] >= '0' && S[I] <= '9') ++I;
    Decimals = static_cast<int>(I - Digits);
  }
  // Only the part scanned above reaches strtod, which would otherwise accept exponents,
  // hexadecimal and "inf" too. So "1e5" is 1 here.
  const double N = std::strtod(S.substr(Start, I - Start).c_str(), nullptr);
  // A run of digits too long for a double becomes infinity and is turned into 0. "5." has a point
  // but no decimals and gets -1, the same mark as a number without a point.
  return Value::Numeric(std::isfinite(N) ? N : 0, Decimals > 0 ? Decimals : -1);
}

Value Extreme(const Arguments& A, bool Largest, const char* Function) {
  // Once the types are known to be equal, testing the first one covers both.
  if (A[0].Type != A[1].Type || (A[0].Type != ValueType::Numeric && A[0].Type != ValueType::Date))
    throw LanguageError(std::string("Data type mismatch: ") + Function + "() needs two numbers or two dates");
  // One comparison serves both functions. For 3 and 7 "less" is true: MAX matches it and takes the
  // second, 7, while MIN does not and takes the first, 3. Of two equal values MAX returns the
  // first and MIN the second, which can show in the decimals, as the chosen value is returned
  // whole.
  if (A[0].Type == ValueType::Numeric) return (A[0].Number < A[1].Number) == Largest ? A[1] : A[0];
  return (A[0].Day < A[1].Day) == Largest ? A[1] : A[0];
}

// An empty string fails every test. The cast keeps bytes from 0x80 on from reaching Test as
// negative numbers.
bool FirstIs(const std::string& S, const std::function<bool(unsigned char)>& Test) {
  return !S.empty() && Test(static_cast<unsigned char>(S[0]));
}

// Built on the first call and shared by later ones. The environment is handed to each Work instead
// of being captured, so one table serves any number of environments. Keys must be in upper case,
// because the lookup is exact and the parser upper-cases the names of calls.
const std::map<std::string, FunctionEntry>& Functions() {
  static const std::map<std::string, FunctionEntry> Table = {
      {"ABS",
       {1, 1,
        [](const Arguments& A, Environment&) {
          // The decimals of the argument are kept, so ABS(-1.50) still carries 2.
          return Value::Numeric(std::fabs(Number(A, 0, "ABS")), A[0].Decimals);
        }}},
      {"ASC",
       {1, 1,
        [](const Arguments& A, Environment&) {
          const std::string& S = Text(A, 0, "ASC");
          // Through unsigned char the code runs from 0 to 255 and never turns negative. An empty
          // string gives 0, just as a string starting with a zero byte does.
          return Value::Numeric(S.empty() ? 0 : static_cast<unsigned char>(S[0]));
        }}},
      {"AT",
       {2, 2,
        [](const Arguments& A, Environment&) {
          const std::string& Sought = Text(A, 0, "AT");
          const std::string& In = Text(A, 1, "AT");
          // find would report an empty string at offset 0, which would come out as position 1; it
          // counts as not found instead. Positions start at 1, with 0 for not found: AT("lo",
          // "hello") is 4.
          const size_t At = Sought.empty() ? std::string::npos : In.find(Sought);
          return Value::Numeric(At == std::string::npos ? 0 : static_cast<double>(At + 1));
        }}},
      {"BOF", {0, 0, [](const Arguments&, Environment& E) { return E.AskTable(TableQuery::Bof); }}},
      {"CDOW",
       {1, 1,
        [](const Arguments& A, Environment&) {
          const std::int32_t D = Day(A, 0, "CDOW");
          // An empty date has no weekday; without the test its day number would go on to pick a
          // name from the table.
          return Value::Character(D == 0 ? "" : DayNames[values::DayOfWeek(D) - 1]);
        }}},
      {"CENTER",
       {1, 2,
        [](const Arguments& A, Environment&) {
          const std::string& S = Text(A, 0, "CENTER");
          const long Width = A.size() > 1 ? Whole(Number(A, 1, "CENTER")) : 80;
          if (Width <= 0) return Value::Character("");
          // Text that fills the width is cut on the right. Past this line Width exceeds the size,
          // so Lead cannot be negative.
          if (static_cast<long>(S.size()) >= Width) return Value::Character(S.substr(0, static_cast<size_t>(Width)));
          // Blanks go in front only, and the result is not padded to Width. "abc" in 10 gets (10 -
          // 3) / 2 = 3 blanks and is 6 bytes long.
          const long Lead = (Width - static_cast<long>(S.size())) / 2;
          // Width can be as much as a billion, so the length is checked before the blanks are
          // allocated.
          if (static_cast<size_t>(Lead) + S.size() > MaxStringLength)
            throw LanguageError("String longer than 65,535 bytes");
          return Value::Character(std::string(static_cast<size_t>(Lead), ' ') + S);
        }}},
      {"CHR",
       {1, 1,
        [](const Arguments& A, Environment&) {
          const long Code = Whole(Number(A, 0, "CHR"));
          // The fraction is already gone here, so 255.9 passes as 255 and -0.5 as 0.
          if (Code < 0 || Code > 255) throw LanguageError("CHR() needs a code from 0 to 255");
          return Value::Character(std::string(1, static_cast<char>(Code)));
        }}},
      {"CMONTH",
       {1, 1,
        [](const Arguments& A, Environment&) {
          const std::int32_t D = Day(A, 0, "CMONTH");
          return Value::Character(D == 0 ? "" : MonthNames[values::CalendarOf(D).Month - 1]);
        }}},
      {"CTOD",
       {1, 1, [](const Arguments& A, Environment&) { return Value::Date(values::DateFromText(Text(A, 0, "CTOD"))); }}},
      {"DATE",
       {0, 0,
        [](const Arguments&, Environment& E) {
          // The clock is read once, so that year, month and day belong to the same moment even
          // around midnight.
          const platform::TimeOfDay T = E.Now();
          return Value::Date(values::JulianDay(T.Year, T.Month, T.Day));
        }}},
      {"DAY",
       {1, 1,
        [](const Arguments& A, Environment&) {
          const std::int32_t D = Day(A, 0, "DAY");
          return Value::Numeric(D == 0 ? 0 : values::CalendarOf(D).Day);
        }}},
      {"DELETED", {0, 0, [](const Arguments&, Environment& E) { return E.AskTable(TableQuery::Deleted); }}},
      {"DISKSPACE", {0, 0, [](const Arguments&, Environment& E) { return Value::Numeric(E.FreeDiskSpace()); }}},
      {"DOW",
       {1, 1,
        [](const Arguments& A, Environment&) {
          const std::int32_t D = Day(A, 0, "DOW");
          return Value::Numeric(D == 0 ? 0 : values::DayOfWeek(D));
        }}},
      {"DTOC",
       {1, 1, [](const Arguments& A, Environment&) { return Value::Character(values::DateText(Day(A, 0, "DTOC"))); }}},
      {"DTOS",
       {1, 1,
        [](const Arguments& A, Environment&) { return Value::Character(values::DateSortText(Day(A, 0, "DTOS"))); }}},
      {"EOF", {0, 0, [](const Arguments&, Environment& E) { return E.AskTable(TableQuery::Eof); }}},
      {"FILE",
       {1, 1,
        [](const Arguments& A, Environment& E) {
          // Blanks after the name are dropped, so a value padded to a fixed width still names its
          // file. Leading blanks stay.
          return Value::Boolean(E.FileExists(WithoutTrailingBlanks(Text(A, 0, "FILE"))));
        }}},
      {"FOUND", {0, 0, [](const Arguments&, Environment& E) { return E.AskTable(TableQuery::Found); }}},
      {"INT", {1, 1, [](const Arguments& A, Environment&) { return Value::Numeric(std::trunc(Number(A, 0, "INT"))); }}},
      {"ISALPHA",
       {1, 1,
        [](const Arguments& A, Environment&) {
          return Value::Boolean(FirstIs(Text(A, 0, "ISALPHA"), [](unsigned char C) {
            return platform::IsUpperCaseLetter(C) || platform::IsLowerCaseLetter(C);
          }));
        }}},
      {"ISDIGIT",
       {1, 1,
        [](const Arguments& A, Environment&) {
          return Value::Boolean(FirstIs(Text(A, 0, "ISDIGIT"), [](unsigned char C) { return C >= '0' && C <= '9'; }));
        }}},
      {"ISLOWER",
       {1, 1,
        [](const Arguments& A, Environment&) {
          return Value::Boolean(FirstIs(Text(A, 0, "ISLOWER"), platform::IsLowerCaseLetter));
        }}},
      {"ISUPPER",
       {1, 1,
        [](const Arguments& A, Environment&) {
          return Value::Boolean(FirstIs(Text(A, 0, "ISUPPER"), platform::IsUpperCaseLetter));
        }}},
      {"LEFT",
       {2, 2,
        [](const Arguments& A, Environment&) {
          const std::string& S = Text(A, 0, "LEFT");
          const long N = Whole(Number(A, 1, "LEFT"));
          // A count beyond the end is no error, as substr stops at the end of S. Zero and negative
          // counts must be caught first, since a negative one would turn into a huge size_t and
          // return the whole string.
          return Value::Character(N <= 0 ? "" : S.substr(0, static_cast<size_t>(N)));
        }}},
      {"LEN",
       {1, 1,
        [](const Arguments& A, Environment&) {
          return Value::Numeric(static_cast<double>(Text(A, 0, "LEN").size()));
        }}},
      {"LOWER",
       {1, 1,
        [](const Arguments& A, Environment&) {
          return Value::Character(platform::LowerCaseLetters(Text(A, 0, "LOWER")));
        }}},
      {"LTRIM",
       {1, 1,
        [](const Arguments& A, Environment&) { return Value::Character(WithoutLeadingBlanks(Text(A, 0, "LTRIM"))); }}},
      {"MAX", {2, 2, [](const Arguments& A, Environment&) { return Extreme(A, true, "MAX"); }}},
      {"MIN", {2, 2, [](const Arguments& A, Environment&) { return Extreme(A, false, "MIN"); }}},
      {"MOD",
       {2, 2,
        [](const Arguments& A, Environment&) {
          const double N = Number(A, 0, "MOD"), D = Number(A, 1, "MOD");
          if (D == 0) throw LanguageError("Division by zero");
          // The remainder takes the sign of the divisor.
          double R = std::fmod(N, D);
          // fmod takes the sign of N, so a remainder of the other sign is moved up or down by one
          // divisor: MOD(-7, 3) goes from -1 to 2, and MOD(7, -3) from 1 to -2. The test for zero
          // keeps MOD(6, -3) at 0 instead of -3.
          if (R != 0 && ((R < 0) != (D < 0))) R += D;
          // The result shows as many decimals as the more precise of the two arguments.
          return Value::Numeric(R, std::max(A[0].Decimals, A[1].Decimals));
        }}},
      {"MONTH",
       {1, 1,
        [](const Arguments& A, Environment&) {
          const std::int32_t D = Day(A, 0, "MONTH");
          return Value::Numeric(D == 0 ? 0 : values::CalendarOf(D).Month);
        }}},
      {"RECCOUNT", {0, 0, [](const Arguments&, Environment& E) { return E.AskTable(TableQuery::RecordCount); }}},
      {"RECNO", {0, 0, [](const Arguments&, Environment& E) { return E.AskTable(TableQuery::RecordNumber); }}},
      {"REPLICATE",
       {2, 2,
        [](const Arguments& A, Environment&) {
          return Value::Character(Repeated(Text(A, 0, "REPLICATE"), Whole(Number(A, 1, "REPLICATE"))));
        }}},
      {"RIGHT",
       {2, 2,
        [](const Arguments& A, Environment&) {
          const std::string& S = Text(A, 0, "RIGHT");
          const long N = Whole(Number(A, 1, "RIGHT"));
          if (N <= 0) return Value::Character("");
          // The comparison comes first because the subtraction is unsigned and would wrap for an N
          // larger than the string. RIGHT("hello", 3) starts at offset 2 and gives "llo".
          return Value::Character(static_cast<size_t>(N) >= S.size() ? S : S.substr(S.size() - static_cast<size_t>(N)));
        }}},
      {"ROUND",
       {2, 2,
        [](const Arguments& A, Environment&) {
          const double N = Number(A, 0, "ROUND");
          // Places may be negative. Only a positive number of them is recorded as the decimals of
          // the result; otherwise it carries -1.
          const long Places = std::clamp(Whole(Number(A, 1, "ROUND")), -15L, 15L);
          return Value::Numeric(values::RoundedToPlaces(N, static_cast<int>(Places)),
                                Places > 0 ? static_cast<int>(Places) : -1);
        }}},
      {"RTRIM",
       {1, 1,
        [](const Arguments& A, Environment&) { return Value::Character(WithoutTrailingBlanks(Text(A, 0, "RTRIM"))); }}},
      {"SPACE",
       {1, 1,
        [](const Arguments& A, Environment&) {
          return Value::Character(Repeated(" ", Whole(Number(A, 0, "SPACE"))));
        }}},
      {"SQRT",
       {1, 1,
        [](const Arguments& A, Environment&) {
          const double N = Number(A, 0, "SQRT");
          if (N < 0) throw LanguageError("SQRT() of a negative number");
          const double Root = std::sqrt(N);
          // A whole root carries no decimals, so SQRT(9) is a plain 3. Any other gets at least
          // two, or more if the argument had more: two for SQRT(2), three for SQRT(2.000).
          return Value::Numeric(Root, Root == std::floor(Root) ? -1 : std::max(2, A[0].Decimals));
        }}},
      {"STR",
       {1, 3,
        [](const Arguments& A, Environment&) {
          const double N = Number(A, 0, "STR");
          const long Length = A.size() > 1 ? Whole(Number(A, 1, "STR")) : 10;
          const long Decimals = A.size() > 2 ? Whole(Number(A, 2, "STR")) : 0;
          // Besides rejecting odd widths, this makes the casts to int below harmless and gives
          // clamp a valid range from 0 to Length.
          if (Length < 1 || Length > 255) throw LanguageError("STR() needs a length from 1 to 255");
          return Value::Character(
              values::FormatNumber(N, static_cast<int>(Length), static_cast<int>(std::clamp(Decimals, 0L, Length))));
        }}},
      {"STUFF",
       {4, 4,
        [](const Arguments& A, Environment&) {
          // A copy, because replace works in place and the arguments are const.
          std::string S = Text(A, 0, "STUFF");
          long Start = Whole(Number(A, 1, "STUFF"));
          long Count = Whole(Number(A, 2, "STUFF"));
          const std::string& New = Text(A, 3, "STUFF");
          if (Start < 1) Start = 1;
          if (Count < 0) Count = 0;
          // A start past the end is pulled back to the end, so New is appended there; replace
          // would throw for a position beyond it.
          const size_t From = std::min(static_cast<size_t>(Start - 1), S.size());
          // STUFF("abcdef", 2, 3, "X") has From 1, replaces "bcd" and gives "aXef". A Count of 0
          // only inserts.
          S.replace(From, std::min(static_cast<size_t>(Count), S.size() - From), New);
          // Two strings within the limit can exceed it together, so the result is checked again.
          return CheckedCharacter(std::move(S));
        }}},
      {"SUBSTR",
       {2, 3,
        [](const Arguments& A, Environment&) {
          const std::string& S = Text(A, 0, "SUBSTR");
          const long Start = Whole(Number(A, 1, "SUBSTR"));
          // Without a third argument the size of S serves as the count; it is at least what
          // remains after Start, and substr stops at the end.
          long Count = A.size() > 2 ? Whole(Number(A, 2, "SUBSTR")) : static_cast<long>(S.size());
          // A start below 1 gives an empty string, whereas STUFF moves it to 1. Testing it first
          // also keeps the unsigned casts from seeing a negative number.
          if (Start < 1 || static_cast<size_t>(Start) > S.size() || Count <= 0) return Value::Character("");
          return Value::Character(S.substr(static_cast<size_t>(Start - 1), static_cast<size_t>(Count)));
        }}},
      {"TIME",
       {0, 0,
        [](const Arguments&, Environment& E) {
          const platform::TimeOfDay T = E.Now();
          char Buffer[32];
          // The remainders keep an hour, minute or second to two digits, whatever the clock
          // reports.
          std::snprintf(Buffer, sizeof Buffer, "%02d:%02d:%02d", T.Hour % 100, T.Minute % 100, T.Second % 100);
          return Value::Character(Buffer);
        }}},
      {"TRIM",
       {1, 1,
        [](const Arguments& A, Environment&) { return Value::Character(WithoutTrailingBlanks(Text(A, 0, "TRIM"))); }}},
      {"UPPER",
       {1, 1,
        [](const Arguments& A, Environment&) {
          return Value::Character(platform::UpperCaseLetters(Text(A, 0, "UPPER")));
        }}},
      {"VAL", {1, 1, [](const Arguments& A, Environment&) { return ValOf(Text(A, 0, "VAL")); }}},
      {"YEAR",
       {1, 1,
        [](const Arguments& A, Environment&) {
          const std::int32_t D = Day(A, 0, "YEAR");
          return Value::Numeric(D == 0 ? 0 : values::CalendarOf(D).Year);
        }}},
  };
  return Table;
}

}  // namespace

// Finds the function by its exact name and checks the number of arguments before running it. Types
// are left to each Work, which throws through Need when it fetches an argument.
Value CallFunction(const std::string& Name, const std::vector<Value>& Given, Environment& Env) {
  const auto& Table = Functions();
  const auto Found = Table.find(Name);
  if (Found == Table.end()) throw LanguageError("Unknown function: " + Name + "()");
  const FunctionEntry& Definition = Found->second;
  if (Given.size() < Definition.MinArguments || Given.size() > Definition.MaxArguments) {
    // A fixed count reads "2", a range "1 to 3". The plural follows the maximum, so CENTER with
    // three arguments reports "takes 1 to 2 arguments, not 3".
    const std::string Count =
        Definition.MinArguments == Definition.MaxArguments
            ? std::to_string(Definition.MinArguments)
            : std::to_string(Definition.MinArguments) + " to " + std::to_string(Definition.MaxArguments);
    throw LanguageError(Name + "() takes " + Count + " argument" + (Definition.MaxArguments == 1 ? "" : "s") +
                        ", not " + std::to_string(Given.size()));
  }
  return Definition.Work(Given, Env);
}

}  // namespace language
