#include <gtest/gtest.h>

#include "adplatform/AdCounts.h"

using namespace Kestrel;

namespace {

TEST(AdLedger, AnswersAreMatchedToTheirRequests) {
    AdLedger ledger;
    AdResultCallback watched = ledger.Track(AdKind::Rewarded, nullptr);
    AdResultCallback closedEarly = ledger.Track(AdKind::Rewarded, nullptr);
    AdResultCallback failed = ledger.Track(AdKind::Interstitial, nullptr);
    AdResultCallback twice = ledger.Track(AdKind::Custom, nullptr);
    AdResultCallback never = ledger.Track(AdKind::Custom, nullptr);
    int passedOn = 0;
    AdResultCallback forwarded =
        ledger.Track(AdKind::Interstitial, [&](int, const std::string&) { ++passedOn; });

    watched(0, "");
    closedEarly(1, "");
    failed(2, "");
    twice(0, "");
    twice(0, "");
    twice(2, "");
    forwarded(0, "");
    (void)never;

    AdKindCounts rewarded = ledger.Of(AdKind::Rewarded);
    EXPECT_EQ(rewarded.requested, 2);
    EXPECT_EQ(rewarded.shown, 0) << "an answer alone does not say the ad was on screen";
    EXPECT_EQ(rewarded.rewarded, 1);
    EXPECT_EQ(rewarded.answered[0], 1);
    EXPECT_EQ(rewarded.answered[1], 1);

    AdKindCounts custom = ledger.Of(AdKind::Custom);
    EXPECT_EQ(custom.requested, 2);
    EXPECT_EQ(custom.Answered(), 1);  // the repeated answers count once, as a double
    EXPECT_EQ(custom.doubled, 1);
    EXPECT_EQ(custom.pending, 1);
    EXPECT_EQ(custom.rewarded, 0);

    AdKindCounts total = ledger.Total();
    EXPECT_EQ(total.requested, 6);
    EXPECT_EQ(total.answered[2], 1);
    EXPECT_EQ(total.pending, 1);
    EXPECT_EQ(passedOn, 1);
}

TEST(AdLedger, ARequestWithoutAnswerPastTheLimitCountsOnceAsUnanswered) {
    AdLedger ledger;
    AdResultCallback late = ledger.Track(AdKind::Rewarded, nullptr);
    ledger.CheckOverdue(10.0, 60.0);
    EXPECT_EQ(ledger.Total().unanswered, 0);
    // 10 is within the limit of 60 and 1000 is past it; the check at 2000 must not count the same
    // request again.
    ledger.CheckOverdue(1000.0, 60.0);
    ledger.CheckOverdue(2000.0, 60.0);
    EXPECT_EQ(ledger.Total().unanswered, 1);
    late(0, "");  // a late answer still counts as answered; pending is over
    EXPECT_EQ(ledger.Total().pending, 0);
    EXPECT_EQ(ledger.Total().rewarded, 1);
}

TEST(AdLedger, RequestsMadeAfterEarlierOnesEndedStillGoOverdue) {
    // The overdue check skips its walk while no request waits: answered and overdue ones must
    // leave the count of waiting ones exactly, or a later request would never be counted.
    AdLedger ledger;
    AdResultCallback answered = ledger.Track(AdKind::Rewarded, nullptr);
    AdResultCallback late = ledger.Track(AdKind::Interstitial, nullptr);
    answered(0, "");
    answered(0, "");  // a second answer changes nothing here
    ledger.CheckOverdue(1000.0, 60.0);
    late(0, "");  // answered after it went overdue
    EXPECT_EQ(ledger.Total().unanswered, 1);
    AdResultCallback next = ledger.Track(AdKind::Custom, nullptr);
    (void)next;
    ledger.CheckOverdue(1000.0, 60.0);  // asked at time 0 of this test's clock, so overdue at once
    EXPECT_EQ(ledger.Of(AdKind::Custom).unanswered, 1);
    ledger.Clear();
    AdResultCallback afterClear = ledger.Track(AdKind::Rewarded, nullptr);
    (void)afterClear;
    ledger.CheckOverdue(1000.0, 60.0);
    EXPECT_EQ(ledger.Total().unanswered, 1);
}

TEST(AdLedger, ARefusedRequestIsAnsweredButNeverShown) {
    AdLedger ledger;
    // Books request and answer in one step, with no callback. Unlike code 1 arriving through a
    // tracked rewarded request, this one leaves shown at 0.
    ledger.RecordRefused(AdKind::Custom, 1);
    AdKindCounts custom = ledger.Of(AdKind::Custom);
    EXPECT_EQ(custom.requested, 1);
    EXPECT_EQ(custom.answered[1], 1);
    EXPECT_EQ(custom.shown, 0);
    EXPECT_EQ(custom.pending, 0);
}

}  // namespace
