// Walks that the program's own saves change under them: the table is read
// a block at a time, and every REPLACE, APPEND, DELETE and PACK made during
// a SKIP loop, or between two walks of COUNT, is what the next step reads,
// in record order and in an index's order, also where a block ends.
#include "tests/runner/data_fixture.h"

namespace {

using data_fixture::C;
using data_fixture::DataTest;
using data_fixture::N;

// Records of 101 bytes: 1500 of them fill several of the blocks a walk reads.
constexpr int Records = 1500;

struct WalkCase {
  const char* Name;
  const char* Program;  // leaves its finding in R
  const char* Expected;
};

// Each loop changes the record after the one it stands on (SKIP, the save,
// SKIP -1), then goes on to it and checks that it reads the change: M
// counts the records that did not.
const WalkCase WalkCases[] = {
    WalkCase{"ReplaceAheadInASkipLoop",
             "USE W\nM = 0\nDO WHILE .NOT. EOF()\nN = RECNO()\nSKIP\nIF .NOT. EOF()\nREPLACE V WITH -N\nSKIP -1\n"
             "SKIP\nM = M + IIF(V = -N, 0, 1)\nENDIF\nENDDO\nCOUNT FOR V < 0 TO K\nR = STR(M, 1) + STR(K, 5)\n",
             "0 1499"},
    WalkCase{"ReplaceAheadGoingBack",
             "USE W\nGO BOTTOM\nM = 0\nDO WHILE .NOT. BOF()\nN = RECNO()\nSKIP -1\nIF .NOT. BOF()\n"
             "REPLACE V WITH -N\nSKIP\nSKIP -1\nM = M + IIF(V = -N, 0, 1)\nENDIF\nENDDO\n"
             "COUNT FOR V < 0 TO K\nR = STR(M, 1) + STR(K, 5)\n",
             "0 1499"},
    WalkCase{"DeleteAheadInASkipLoop",
             "USE W\nM = 0\nDO WHILE .NOT. EOF()\nSKIP\nIF .NOT. EOF()\nDELETE\nSKIP -1\nSKIP\n"
             "M = M + IIF(DELETED(), 0, 1)\nENDIF\nENDDO\nCOUNT FOR DELETED() TO K\nR = STR(M, 1) + STR(K, 5)\n",
             "0 1499"},
    // REPLACE ALL writes each record as it walks; the COUNT after it
    // walks again, from a block that the saves went through.
    WalkCase{"CountAfterReplaceAll",
             "USE W\nREPLACE ALL V WITH RECNO() * 2\nCOUNT FOR V = RECNO() * 2 TO K\nR = STR(K, 4)\n", "1500"},
    // Appended at the end while a block reaching the end was held.
    WalkCase{"AppendThenCount",
             "USE W\nCOUNT TO A\nAPPEND BLANK\nREPLACE V WITH 9999\nGO TOP\nCOUNT TO B\nCOUNT FOR V = 9999 TO K\n"
             "GO BOTTOM\nR = STR(B - A, 1) + STR(K, 2) + STR(V, 5)\n",
             "1 1 9999"},
    WalkCase{"AppendInASkipLoop",
             "USE W\nK = 0\nDO WHILE .NOT. EOF()\nIF RECNO() = 1000\nAPPEND BLANK\nREPLACE V WITH 7777\nGO 1000\n"
             "ENDIF\nK = K + IIF(V = 7777, 1, 0)\nSKIP\nENDDO\nR = STR(K, 1) + STR(RECCOUNT(), 5)\n",
             "1 1501"},
    // PACK in the middle of a walk: the walk goes on in the packed table.
    WalkCase{"PackInASkipLoop",
             "USE W\nDO WHILE .NOT. EOF()\nIF PAD = \"ODD\"\nDELETE\nENDIF\nSKIP\nENDDO\nGO 600\nK = 0\nP = .T.\nDO "
             "WHILE .NOT. EOF()\nIF RECNO() = 700 .AND. P\nPACK\nP = .F.\nENDIF\n"
             "K = K + IIF(PAD = \"EVEN\", 1, 0)\nSKIP\nENDDO\nCOUNT TO C\nR = STR(K, 3) + STR(C, 4)\n",
             "800 750"},
    // In the index's order the walk goes on from the entry it met, and a
    // save that moves the key sends it on from the record's new key
    // (after the equal key already there).
    WalkCase{"ReplaceKeysInIndexOrder",
             "USE W INDEX WV\nGO TOP\nK = 0\nDO WHILE .NOT. EOF()\nK = K + 1\nIF V = 750\nREPLACE V WITH 1400\n"
             "ENDIF\nSKIP\nENDDO\nCOUNT FOR V > 1400 TO C\nR = STR(K, 4) + STR(C, 4)\n",
             " 850 100"},
};

TEST_F(DataTest, AWalkReadsTheSavesMadeDuringIt) {
  std::vector<std::vector<values::Value>> Rows;
  for (int I = 1; I <= Records; ++I) Rows.push_back({N(I), C(I % 2 ? "ODD" : "EVEN")});
  for (const WalkCase& Case : WalkCases) {
    SCOPED_TRACE(Case.Name);
    data_fixture::MakeTable(
        "W.DBF", {{"V", tables::FieldType::Numeric, 10, 0}, {"PAD", tables::FieldType::Character, 90, 0}}, Rows);
    RunMain("USE W\nINDEX ON V TO WV\nCLOSE DATA\n");
    EXPECT_EQ(RunMain(Case.Program), Case.Expected) << Error;
  }
}

}  // namespace
