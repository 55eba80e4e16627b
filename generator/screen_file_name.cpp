/*
 * Turns down a typed screen file name by throwing at the first test it fails, working on the name
 * alone without opening a file.
 */
#include "generator/screen_file_name.h"

#include "emitters/emitters.h"
#include "emitters/work_file_names.h"
#include "generator/error_stops.h"
#include "generator/screen_file.h"

namespace generator {

void RefuseUnusableName(const std::string& TypedName) {
  if (TypedName.find('/') != std::string::npos)
    throw ScreenFileRefused(" CONTAINS /: ONLY FILES IN THIS DIRECTORY CAN BE USED....");
  // The key ignores letter case and trailing blanks, so a work file's name typed in lower case is
  // caught too.
  const std::string Key = MatchKey(TypedName);
  for (const std::string* WorkFile : {&emitters::ScreenWorkFile, &emitters::Pos1WorkFile, &emitters::Ns1WorkFile,
                                      &emitters::Ns2WorkFile, &emitters::SaysWorkFile, &emitters::Says2WorkFile})
    if (Key == *WorkFile) throw ScreenFileRefused(" IS A WORK FILE OF GENFORM....");
  // The prefix as the work screen takes it: the first four characters.
  const std::string SystemPrefix = Key.substr(0, 4);
  // The prefix comes from the key itself, so a match means that what follows its first four
  // characters equals a program's suffix.
  for (const emitters::ProgramEmitter& Program : emitters::ProgramEmitters)
    if (Key == SystemPrefix + Program.Suffix)
      throw ScreenFileRefused(" WOULD BE OVERWRITTEN BY A GENERATED PROGRAM....");
}

}  // namespace generator
