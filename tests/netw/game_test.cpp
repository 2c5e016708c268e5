// The network game on one machine: the seat numberings, the decisions sent
// and awaited, and the sync point with its catching up and its stop.
#include <gtest/gtest.h>

#include "netfixture.h"
#include "platform/ticks.h"

using namespace nettest;

namespace {

class NetGame : public NetTest {
protected:
  void SetUp() override {
    NetTest::SetUp();
    NetCalls.MainLoopStep = [this] {
      ++passes;
      if (onPass) onPass(passes);
    };
  }
  int passes = 0;
  std::function<void(int)> onPass;
};

TEST_F(NetGame, OwnSeatIsTheBottomAndTheNextSeatsFollowToTheLeftAndRight) {
  SkatNetwork.Seat = 2;
  SkatNetwork.PlayerName = "Bert";
  for (int s = 1; s <= 3; ++s) NetworkSeats[s].Kind = skRemote;
  NetworkSeats[2].Kind = skHuman;
  NetSeatProfiles[1] = {.Name = "Anna", .Strength = 3, .OpponentNo = 4};
  NetSeatProfiles[3] = {.Name = "Cora", .Strength = 1, .OpponentNo = 9};
  bool shown = false;
  NetCalls.ShowSettings = [&](bool withSeats) { shown = withSeats; };
  UpdateSeatView();
  EXPECT_EQ(Players[3].NetId, 2);
  EXPECT_EQ(Players[3].Kind, skHuman);
  EXPECT_EQ(Players[1].NetId, 3);
  EXPECT_EQ(Players[2].NetId, 1);
  EXPECT_EQ(Players[1].Kind, skRemote);
  EXPECT_EQ(GameOptions.Seats[3].Name, "Bert");
  EXPECT_EQ(GameOptions.Seats[1].Name, "Cora");
  EXPECT_EQ(GameOptions.Seats[1].OpponentNo, 9);
  EXPECT_EQ(GameOptions.Seats[2].Name, "Anna");
  EXPECT_EQ(GameOptions.Seats[2].Strength, 3);
  EXPECT_TRUE(shown);
}

TEST_F(NetGame, OutsideANetworkGameNothingIsSentWaitedForOrLogged) {
  Players[3].Kind = skHuman;
  Players[3].NetId = 1;
  SendDecision(3, 0, true, "Reizen");
  SyncPoint();
  EXPECT_EQ(passes, 0);
  EXPECT_EQ(SyncNo, 0);
  EXPECT_EQ(Log("protokoll.txt"), "");
  EXPECT_EQ(Log("proraus.txt"), "");
}

TEST_F(NetGame, LocalDecisionsTravelAsNumbersAndRemoteSeatsSendNothing) {
  Machine host = HostMachine("Anna");
  Machine guest = JoinMachine("Bert");
  NetworkActive = true;
  SkatNetwork.Seat = 1;
  SkatNetwork.HumanCount = 1;  // alone at the sync points
  SeatAtSync[1] = false;
  SeatAtSync[2] = SeatAtSync[3] = true;
  Players[3].Kind = skHuman;
  Players[3].NetId = 1;
  Players[1].Kind = skRemote;
  Players[1].NetId = 2;
  Players[2].Kind = skComputer;
  Players[2].NetId = 3;
  {
    Acting a(host);
    SendDecision(3, 0, true, "Reizen");
    SendDecision(2, 7, false, "Drücken");
    SendDecision(1, 0, true, "Skat");  // remote: its own machine sends it
    SendDecision(3, 0, false, "Reizen");
  }
  EXPECT_EQ(Log("protokoll.txt"),
            "1,Reizen>1,Reizen\r\nsync_wait>0\r\nsync_done>0\r\n"
            "3,Drücken>7,Drücken\r\nsync_wait>1\r\nsync_done>1\r\n"
            "1,Reizen>0,Reizen\r\nsync_wait>2\r\nsync_done>2\r\n");
  EXPECT_EQ(passes, 3);
  ASSERT_TRUE(PumpUntil([&] { return guest.Net->DirectPlay->WaitingMessages() >= 6; }));
  std::vector<std::string> got;
  Acting a(guest);
  for (int i = 0; i < 6; ++i) {
    std::string m;
    ReceiveNetMessage(m);
    got.push_back(m);
  }
  // The sync message names the game after the seat.
  EXPECT_EQ(got, (std::vector<std::string>{"d|1|1|", "f|0|1|0|", "d|3|7|", "f|1|1|0|", "d|1|0|",
                                           "f|2|1|0|"}));
}

TEST_F(NetGame, ARemoteDecisionIsWaitedForLoggedAndFollowedByASyncPoint) {
  NetworkActive = true;
  SkatNetwork.Seat = 1;
  SkatNetwork.HumanCount = 2;
  SeatAtSync[1] = SeatAtSync[2] = false;
  SeatAtSync[3] = true;
  onPass = [](int n) {
    if (n == 3) DispatchNetMessage("d|2|5|");
    if (n == 5) DispatchNetMessage("f|0|2|");
  };
  const TRemoteDecision r = WaitRemoteDecision("Karte1");
  EXPECT_EQ(r.Number, 5);
  EXPECT_TRUE(r.Flag);
  EXPECT_EQ(passes, 5);
  EXPECT_EQ(RemoteDecision, NoRemoteDecision);
  EXPECT_EQ(Log("protokoll.txt"), "E,Karte1>5,Karte1\r\nsync_wait>0\r\nsync_done>0\r\n");
  // The human seats are waited for at the next point, the computer seat not.
  EXPECT_FALSE(SeatAtSync[1]);
  EXPECT_FALSE(SeatAtSync[2]);
  EXPECT_TRUE(SeatAtSync[3]);
}

TEST_F(NetGame, AStopEndsTheDecisionWaitWithMinusFiveAndTheSyncPointAtOnce) {
  NetworkActive = true;
  SkatNetwork.Seat = 2;
  SkatNetwork.HumanCount = 3;
  onPass = [](int n) {
    if (n == 4) GameState = gsAbortGame;
  };
  const TRemoteDecision r = WaitRemoteDecision("Skat");
  EXPECT_EQ(r.Number, -5);
  EXPECT_TRUE(r.Flag);
  EXPECT_EQ(passes, 5);  // four in the wait, one in the sync point
  EXPECT_EQ(Log("protokoll.txt"), "E,Skat>-5,Skat\r\nsync_wait>0\r\nsync_done>0\r\n");
  EXPECT_EQ(SyncNo, 1);
  // Three humans: nobody has reached the next point.
  EXPECT_FALSE(SeatAtSync[1] || SeatAtSync[2] || SeatAtSync[3]);
}

TEST_F(NetGame, AMachineThreeSyncPointsAheadLetsTheNextThreeEndAfterOnePass) {
  NetworkActive = true;
  SkatNetwork.Seat = 1;
  SkatNetwork.HumanCount = 2;
  SyncNo = 1;
  SeatAtSync[3] = true;
  DispatchNetMessage("f|4|2|");
  EXPECT_EQ(SyncLag, 3);
  EXPECT_FALSE(SeatAtSync[2]);  // not this point's number
  std::vector<int> perPoint;
  for (int k = 0; k < 3; ++k) {
    passes = 0;
    SyncPoint();
    perPoint.push_back(passes);
  }
  EXPECT_EQ(perPoint, (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(SyncLag, 0);
  EXPECT_EQ(SyncNo, 4);
  // The seat said it had reached point 4, so that point needs no repeat of
  // it (all its repeats may have been taken for the earlier points) ...
  passes = 0;
  SyncPoint();
  EXPECT_EQ(passes, 1);
  // ... and the next one waits for its message.
  passes = 0;
  onPass = [](int n) {
    if (n == 6) DispatchNetMessage("f|5|2|");
  };
  SyncPoint();
  EXPECT_EQ(passes, 6);
  EXPECT_EQ(SyncNo, 6);
}

TEST_F(NetGame, SyncMessagesOfAnotherGameCountForNothing) {
  NetworkActive = true;
  SkatNetwork.Seat = 1;
  SkatNetwork.HumanCount = 2;
  NetGameNo = 5;
  DispatchNetMessage("f|38|2|4|");  // a late repeat from the game before
  DispatchNetMessage("f|0|2|6|");
  EXPECT_FALSE(SeatAtSync[2]);
  EXPECT_EQ(SyncLag, 0);
  EXPECT_EQ(SeatReachedSync[2], -1);
  DispatchNetMessage("f|0|2|5|");
  EXPECT_TRUE(SeatAtSync[2]);
  DispatchNetMessage("f|0|2|x|");
  EXPECT_NE(Log("errors.txt").find("f|0|2|x|"), std::string::npos);
}

TEST_F(NetGame, TheSyncMessageRepeatsWhileWaitingButNotAtEveryPass) {
  Machine host = HostMachine("Anna");
  Machine guest = JoinMachine("Bert");
  NetworkActive = true;
  SkatNetwork.Seat = 1;
  SkatNetwork.HumanCount = 2;
  SeatAtSync[3] = true;
  onPass = [](int n) {
    if (n == 1000) DispatchNetMessage("f|0|2|");
  };
  {
    // A clock that stands still: only the count of passes lets it repeat.
    InstallVirtualClock(1000, 0);
    Acting a(host);
    SyncPoint();
    RemoveVirtualClock();
  }
  EXPECT_EQ(passes, 1000);
  ASSERT_TRUE(PumpUntil([&] { return guest.Net->DirectPlay->WaitingMessages() >= 2; }, 500));
  PumpUntil([] { return false; }, 100);
  const std::size_t sent = guest.Net->DirectPlay->WaitingMessages();
  EXPECT_GE(sent, 2u);
  EXPECT_LE(sent, 1000u / 64 + 2);
}

}  // namespace
