/*
 * Hands out name stamps by counting up from 1 in one counter.
 */
#include "language/name_binding.h"

namespace language {

NameStamp NewNameStamp() {
  static NameStamp Last = 0;
  return ++Last;
}

}  // namespace language
