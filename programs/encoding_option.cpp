/*
 * Matches each --encoding value against a table of three names, ignoring letter case, and refuses
 * the command line at the first value that is none of them.
 */
#include "programs/encoding_option.h"

#include <strings.h>

#include <utility>

namespace programs {

bool ReadEncodingName(const std::string& Name, platform::TextEncoding& Encoding) {
  static constexpr std::pair<const char*, platform::TextEncoding> Names[] = {
      {"cp437", platform::TextEncoding::Cp437},
      {"utf-8", platform::TextEncoding::Utf8},
      {"auto", platform::TextEncoding::Auto},
  };
  for (const auto& [Known, Meant] : Names)
    if (strcasecmp(Name.c_str(), Known) == 0) {
      Encoding = Meant;
      return true;
    }
  return false;
}

bool ReadEncodingOptions(const GivenOptions& Given, platform::TextEncoding& Encoding, int& ExitStatus) {
  // Each good name overwrites the one before, so "--encoding cp437 --encoding auto" leaves Auto in
  // Encoding.
  for (const std::string& Name : Given.AllValues("encoding"))
    if (!ReadEncodingName(Name, Encoding)) {
      ExitStatus = RefuseCommandLine("option '--encoding' takes cp437, utf-8 or auto, not " + Quoted(Name));
      return false;
    }
  return true;
}

}  // namespace programs
