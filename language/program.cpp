/*
 * Turns the lines of a program into a list of commands whose blocks are linked by their places in
 * that list. The lines are first joined and parsed into commands; then one pass with a stack of
 * open blocks fills in the jumps. What is wrong with a line is recorded in its command rather than
 * thrown, so the rest of the program is still matched and every problem can be listed. Bytes that
 * could not be converted are noted while reading and laid over the commands last, after the
 * matching.
 */
#include "language/program.h"

#include <cstdio>
#include <map>

#include "language/errors.h"
#include "language/source_reader.h"
#include "platform/text_files.h"

namespace language {

namespace {

const char* CloserOf(Verb Opener) {
  switch (Opener) {
    case Verb::If: return "ENDIF";
    case Verb::DoWhile: return "ENDDO";
    default: return "ENDCASE";
  }
}

std::string Unclosed(const Command& Opener) {
  return std::string(CloserOf(Opener.Kind)) + " expected (to close " + VerbName(Opener.Kind) + " at line " +
         std::to_string(Opener.Line) + ")";
}

// The block matcher's problems: the line's place is wrong, whatever its text.
void SetProblem(Command& C, const std::string& Problem) {
  // The first problem found is the one told: a line that could not be parsed keeps that message,
  // while Misplaced is set in either case.
  if (C.Problem.empty()) C.Problem = Problem;
  C.Misplaced = true;
}

// Matches the blocks: each opener learns where its block ends, each closer
// where its block begins, EXIT and LOOP their loop. A closer that fits no
// open block, and an opener never closed, cannot run.
class BlockMatcher {
 public:
  explicit BlockMatcher(std::vector<Command>& All) : Commands(All) {}

  void Match() {
    for (int I = 0; I < static_cast<int>(Commands.size()); ++I) Visit(I);
    // What is still open after the last command was never closed; it is marked from the innermost
    // block outwards.
    while (!Open.empty()) {
      MarkUnclosed(Open.back());
      Open.pop_back();
    }
  }

 private:
  Command& At(int I) { return Commands[static_cast<size_t>(I)]; }

  void Visit(int I) {
    Command& C = At(I);
    switch (C.Kind) {
      case Verb::If:
      case Verb::DoWhile:
      case Verb::DoCase:
        // The block is opened even when it is too deep. Otherwise its closer would be taken for
        // that of an outer block, and every match after it would shift.
        if (static_cast<int>(Open.size()) >= NestingLimit) SetProblem(C, "blocks nested too deeply");
        Open.push_back(I);
        break;
      case Verb::Else:
        if (OpenerFor(I, Verb::If, "ELSE")) {
          Command& If = At(Open.back());
          // While an IF is open, its Jump is either unset (negative) or the place of its ELSE, so
          // a value here means an earlier ELSE. That one keeps its link.
          if (If.Jump >= 0)
            SetProblem(C, "second ELSE of the IF at line " + std::to_string(If.Line));
          else
            If.Jump = I;
        }
        break;
      case Verb::EndIf:
        if (OpenerFor(I, Verb::If, "ENDIF")) {
          Command& If = At(Open.back());
          // With IF at 0, ELSE at 2 and ENDIF at 4, the IF jumps to 2 and the ELSE to 4. Without
          // the ELSE, the IF jumps straight to 4.
          if (If.Jump >= 0 && At(If.Jump).Kind == Verb::Else)
            At(If.Jump).Jump = I;
          else
            If.Jump = I;
          Open.pop_back();
        }
        break;
      case Verb::EndDo:
        if (OpenerFor(I, Verb::DoWhile, "ENDDO")) {
          const int Loop = Open.back();
          At(Loop).Jump = I;
          C.Jump = Loop;
          // The place of the ENDDO is known only now. For a loop from 3 to 9, each waiting EXIT
          // gets 9 and each LOOP gets 3.
          for (int Pending : LoopExits[Loop]) At(Pending).Jump = At(Pending).Kind == Verb::Exit ? I : Loop;
          LoopExits.erase(Loop);
          Open.pop_back();
        }
        break;
      case Verb::Exit:
      case Verb::Loop: {
        int Loop = -1;
        // The nearest DO WHILE counts, however many IF and DO CASE blocks stand open inside it.
        for (auto It = Open.rbegin(); It != Open.rend(); ++It)
          if (At(*It).Kind == Verb::DoWhile) {
            Loop = *It;
            break;
          }
        if (Loop < 0)
          SetProblem(C, std::string(C.Kind == Verb::Exit ? "EXIT" : "LOOP") + " outside DO WHILE");
        else
          LoopExits[Loop].push_back(I);
        break;
      }
      case Verb::Case:
      case Verb::Otherwise:
        if (OpenerFor(I, Verb::DoCase, C.Kind == Verb::Case ? "CASE" : "OTHERWISE")) {
          Command& DoCase = At(Open.back());
          // Cases stay in the order of the program, and an OTHERWISE can only be the last of them.
          if (!DoCase.Cases.empty() && At(DoCase.Cases.back()).Kind == Verb::Otherwise)
            SetProblem(C, std::string(C.Kind == Verb::Case ? "CASE" : "OTHERWISE") + " after OTHERWISE");
          else
            DoCase.Cases.push_back(I);
        }
        break;
      case Verb::EndCase:
        if (OpenerFor(I, Verb::DoCase, "ENDCASE")) {
          Command& DoCase = At(Open.back());
          DoCase.Jump = I;
          for (int Case : DoCase.Cases) At(Case).Jump = I;
          Open.pop_back();
        }
        break;
      default: break;
    }
  }

  // A block never closed cannot run, nor can the words inside it that would
  // jump to its end: its ELSE, its CASEs, the EXITs and LOOPs of a loop.
  void MarkUnclosed(int Opener) {
    Command& C = At(Opener);
    const std::string Problem = Unclosed(C);
    SetProblem(C, Problem);
    // Only open blocks come here, so a Jump that is set is the ELSE's place and not yet the
    // ENDIF's.
    if (C.Kind == Verb::If && C.Jump >= 0) SetProblem(At(C.Jump), Problem);
    for (int Case : C.Cases) SetProblem(At(Case), Problem);
    if (const auto Exits = LoopExits.find(Opener); Exits != LoopExits.end()) {
      for (int Pending : Exits->second) SetProblem(At(Pending), Problem);
      LoopExits.erase(Exits);
    }
  }

  // Whether the innermost open block is an opener of Wanted's kind, for the
  // closer or middle word at I. Blocks left open inside it are closed here
  // as unclosed ones; a word that fits no open block at all cannot run.
  bool OpenerFor(int I, Verb Wanted, const char* Word) {
    // Searches from the innermost block outwards; Depth ends at -1 when no open block is of the
    // wanted kind, and then the stack is left as it was.
    int Depth = static_cast<int>(Open.size()) - 1;
    while (Depth >= 0 && At(Open[static_cast<size_t>(Depth)]).Kind != Wanted) --Depth;
    if (Depth < 0) {
      SetProblem(At(I), std::string(Word) + " without " + VerbName(Wanted));
      return false;
    }
    // For DO WHILE, IF, ENDDO, the ENDDO finds its loop beneath the IF. The IF is marked unclosed
    // and dropped, and the ENDDO says that ENDIF was expected. The answer is still true, so the
    // caller links the loop, which is now on top of the stack.
    while (static_cast<int>(Open.size()) - 1 > Depth) {
      const int Inner = Open.back();
      MarkUnclosed(Inner);
      SetProblem(At(I), Unclosed(At(Inner)) + ", not " + Word);
      Open.pop_back();
    }
    return true;
  }

  std::vector<Command>& Commands;
  // Places of the openers not closed yet, the innermost last.
  std::vector<int> Open;
  // For each open DO WHILE, by its place, the EXITs and LOOPs that wait for its ENDDO.
  std::map<int, std::vector<int>> LoopExits;
};

std::shared_ptr<const Program> ReadWith(platform::TextFileReader& Reader, const std::string& FileName,
                                        platform::TextEncoding Encoding) {
  std::vector<std::string> Lines;
  // Keyed by line number from 1, as Command::Line counts: the size of Lines just after the line
  // was added.
  std::map<int, std::string> Faults;
  while (!Reader.AtEnd()) {
    Lines.push_back(Reader.ReadLine());
    if (const auto& Fault = Reader.LineFault(); Fault && Encoding == platform::TextEncoding::Utf8) {
      char Code[16];
      std::snprintf(Code, sizeof Code, "%02X", Fault->Byte);
      Faults[static_cast<int>(Lines.size())] = Fault->Kind == platform::TextFault::Kinds::InvalidUtf8
                                                   ? "byte " + std::string(Code) + " is not UTF-8"
                                                   : "a character that code page 437 lacks";
    }
  }
  // Casting the const away is allowed here: ParseProgram made the object as a plain Program, and
  // nobody else holds it yet.
  auto Result = std::const_pointer_cast<Program>(ParseProgram(Lines, FileName));
  for (Command& C : Result->Commands)
    if (const auto Fault = Faults.find(C.Line); Fault != Faults.end()) {
      // Kind changes only after the blocks are matched, so an IF line with a bad byte has still
      // opened its block and its ENDIF is not blamed. The fault replaces any message the line had.
      C.Kind = Verb::Broken;
      C.Problem = Fault->second;
    }
  return Result;
}

}  // namespace

std::shared_ptr<const Program> ParseProgram(const std::vector<std::string>& Lines, const std::string& FileName) {
  auto Result = std::make_shared<Program>();
  Result->FileName = FileName;
  for (const SourceLine& Source : JoinSourceLines(Lines))
    Result->Commands.push_back(ParseCommand(Source.Text, Source.Line));
  BlockMatcher(Result->Commands).Match();
  return Result;
}

std::shared_ptr<const Program> ReadProgram(const std::string& FileName, platform::TextEncoding Encoding) {
  platform::TextFileReader Reader(FileName, platform::TextReading{Encoding, false}, platform::FileKinds::PlainFileOnly);
  auto Result = ReadWith(Reader, FileName, Encoding);
  Reader.Close();
  return Result;
}

std::shared_ptr<const Program> ReadProgramBytes(const std::string& Bytes, const std::string& FileName,
                                                platform::TextEncoding Encoding) {
  auto Reader = platform::TextFileReader::FromBytes(Bytes, FileName, platform::TextReading{Encoding, false});
  return ReadWith(*Reader, FileName, Encoding);
}

}  // namespace language
