#include "tutor/tutor.h"

namespace tutor {

int RunTutor() { return 0; }

}  // namespace tutor
