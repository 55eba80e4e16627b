#include "tables/records_met.h"

#include <gtest/gtest.h>

namespace {

// Past the short list the bits take over, with what the list held.
TEST(RecordsMet, ARecordIsMetAgainOnlyWithinOneWalk) {
  for (const std::uint32_t Length : {3u, 64u, 65u, 500u}) {
    SCOPED_TRACE(Length);
    tables::RecordsMet Met;
    for (std::uint32_t Record = Length; Record >= 1; --Record) EXPECT_FALSE(Met.MetAgain(Record, Length));
    EXPECT_TRUE(Met.MetAgain(1, Length));
    EXPECT_TRUE(Met.MetAgain(Length, Length));
    // A record added during the walk, beyond the count it began with.
    EXPECT_FALSE(Met.MetAgain(Length + 7, Length));
    EXPECT_TRUE(Met.MetAgain(Length + 7, Length));
    Met.Forget();
    EXPECT_FALSE(Met.MetAgain(1, Length));
    EXPECT_FALSE(Met.MetAgain(Length, Length));
  }
}

}  // namespace
