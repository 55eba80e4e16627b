/*
 * Makes up client rows from a seeded generator and writes them as a DBF table, with a
 * tab-separated copy on request. ClientFields sets the order that rows, table and statement texts
 * share: element F of a ClientRow belongs to ClientFields[F]. WriteClientTable draws its rows from
 * a ClientRows of its own, while ReplaceClause and InsertValues turn a given row into text. Each
 * draw moves the one generator on, so an added or dropped draw changes the values that follow.
 */
#include "bench/support/client_rows.h"

#include <fstream>
#include <stdexcept>
#include <vector>

#include "tables/dbf_layout.h"

namespace bench {

const std::array<ClientField, ClientFieldCount> ClientFields = {{{"FIRSTNAME", 15},
                                                                 {"LASTNAME", 20},
                                                                 {"COMPANY", 30},
                                                                 {"STREET1", 25},
                                                                 {"STREET2", 25},
                                                                 {"CITY", 25},
                                                                 {"STATE", 2},
                                                                 {"ZIPCODE", 10},
                                                                 {"HOME", 12},
                                                                 {"WORK", 12}}};

namespace {

constexpr std::array<const char*, 50> States = {
    "AL", "AK", "AZ", "AR", "CA", "CO", "CT", "DE", "FL", "GA", "HI", "ID", "IL", "IN", "IA", "KS", "KY",
    "LA", "ME", "MD", "MA", "MI", "MN", "MS", "MO", "MT", "NE", "NV", "NH", "NJ", "NM", "NY", "NC", "ND",
    "OH", "OK", "OR", "PA", "RI", "SC", "SD", "TN", "TX", "UT", "VT", "VA", "WA", "WV", "WI", "WY"};

constexpr std::array<const char*, 6> StreetKinds = {"STREET", "AVENUE", "ROAD", "LANE", "DRIVE", "COURT"};
constexpr std::array<const char*, 4> CompanyKinds = {"INC", "CO", "LTD", "AND SONS"};

}  // namespace

// Names read as names, in syllables, so that keys share prefixes as real ones do.
std::string ClientRows::Word(int Shortest, int Longest) {
  static const char* const Syllables[] = {"BA",  "KER", "MO", "RAN", "LI", "SON", "TA", "VE",  "DI", "NO",
                                          "WEL", "HAR", "PE", "TRO", "GU", "ST",  "EL", "MAR", "CO", "FIN"};
  // The modulus makes both bounds reachable: Word(3, 12) adds 0 to 9 to 3.
  const int Length = Shortest + static_cast<int>(Random() % static_cast<unsigned>(Longest - Shortest + 1));
  std::string Text;
  while (static_cast<int>(Text.size()) < Length) Text += Syllables[Random() % std::size(Syllables)];
  // Whole syllables can overshoot, so the last may be cut: BA and KER for a length of 4 give BAKE.
  Text.resize(static_cast<std::size_t>(Length));
  return Text;
}

std::string ClientRows::Digits(int Count) {
  std::string Text(static_cast<std::size_t>(Count), '0');
  for (char& C : Text) C = static_cast<char>('0' + Random() % 10);
  return Text;
}

// The lengths asked for must keep each value within its width in ClientFields, because
// WriteClientTable pads but does not cut. The longest street is 4 + 1 + 12 + 1 + 6 = 24 of 25
// characters, the longest company 14 + 1 + 8 = 23 of 30.
ClientRow ClientRows::Next() {
  ClientRow Row;
  Row[0] = Word(3, 12);
  Row[1] = Word(4, 18);
  Row[2] = Word(4, 14) + " " + CompanyKinds[Random() % CompanyKinds.size()];
  Row[3] = std::to_string(1 + Random() % 9999) + " " + Word(4, 12) + " " + StreetKinds[Random() % StreetKinds.size()];
  Row[4] = Random() % 4 == 0 ? "SUITE " + std::to_string(1 + Random() % 999) : "";
  Row[5] = Word(4, 16);
  Row[6] = States[Random() % States.size()];
  Row[7] = Digits(5);
  Row[8] = Digits(3) + "-" + Digits(3) + "-" + Digits(4);
  Row[9] = Random() % 3 == 0 ? "" : Digits(3) + "-" + Digits(3) + "-" + Digits(4);
  return Row;
}

void WriteClientTable(const std::string& DbfName, const std::string& TsvName, std::uint32_t Count, std::uint32_t Seed,
                      std::uint32_t DeleteEvery) {
  tables::DbfHeader Header;
  // Byte 0 of a record is the deletion mark, so the fields start at 1: FIRSTNAME at 1, LASTNAME at
  // 16, COMPANY at 36. After the loop Offset is the record length, 1 + 176 = 177.
  int Offset = 1;
  for (const ClientField& Field : ClientFields) {
    Header.Fields.push_back({Field.Name, tables::FieldType::Character, Field.Width, 0, Offset});
    Offset += Field.Width;
  }
  Header.HeaderLength = 32 + 32 * ClientFieldCount + 1;
  Header.RecordLength = Offset;
  Header.RecordCount = Count;
  tables::SetHeaderDateToday(Header);
  std::ofstream Dbf(DbfName, std::ios::binary | std::ios::trunc);
  std::ofstream Tsv;
  if (!TsvName.empty()) Tsv.open(TsvName, std::ios::binary | std::ios::trunc);
  Dbf << tables::DbfHeaderBytes(Header);
  ClientRows Rows(Seed);
  std::string Record, Line;
  for (std::uint32_t N = 1; N <= Count; ++N) {
    const ClientRow Row = Rows.Next();
    // Testing DeleteEvery first keeps a zero out of the modulus. With 3, records 3, 6 and 9 get
    // the mark, and their rows still go to the tab-separated file.
    Record.assign(1, DeleteEvery && N % DeleteEvery == 0 ? '*' : ' ');
    Line.clear();
    for (int F = 0; F < ClientFieldCount; ++F) {
      Record += Row[F];
      // The subtraction is unsigned: a value longer than its field would wrap to a huge count.
      Record.append(static_cast<std::size_t>(ClientFields[F].Width) - Row[F].size(), ' ');
      if (F > 0) Line += '\t';
      Line += Row[F];
    }
    Dbf << Record;
    if (Tsv.is_open()) Tsv << Line << '\n';
  }
  Dbf << tables::EndMarker;
  // A stream keeps its failed state, so this one test also catches a table that could not be
  // opened or an earlier write that failed.
  if (!Dbf.flush() || (Tsv.is_open() && !Tsv.flush())) throw std::runtime_error("cannot write " + DbfName);
}

std::string ReplaceClause(const ClientRow& Row) {
  std::string Clause;
  for (int F = 0; F < ClientFieldCount; ++F) {
    if (F > 0) Clause += ", ";
    Clause += std::string(ClientFields[F].Name) + " WITH \"" + Row[F] + "\"";
  }
  return Clause;
}

// An empty field becomes '', an empty string and not NULL.
std::string InsertValues(const ClientRow& Row) {
  std::string Values;
  for (int F = 0; F < ClientFieldCount; ++F) Values += (F > 0 ? ", '" : "'") + Row[F] + "'";
  return Values;
}

}  // namespace bench
