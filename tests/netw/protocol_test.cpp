// The message protocol: frames, tokens and byte codes as tables; sending,
// receiving and the loop over waiting messages between two machines on
// loopback; the rules and the deck as they travel; garbage dropped.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "netfixture.h"

using namespace nettest;

namespace {

// Checks the text protocol at two levels. NetTokens and several Protocol cases call the coders or
// DispatchNetMessage directly on hand-made text; the others let the host send through its session
// and pump until the guest's queue holds the message. Acting puts one machine at a time into the
// global Network, and the sender's scope closes before the receiver acts. RemoteDecision,
// GameOptions, NetSeatProfiles and SkatNetwork are globals of the one process, shared by both
// machines, so the rules round trip resets GameOptions between encoding and decoding; otherwise it
// would compare a value with itself.
struct UnframeCase {
  std::string text, payload;
};

TEST(NetTokens, FramesTokensNumbersAndByteCodes) {
  EXPECT_EQ(NetFrame("d|2|1|"), "k6|d|2|1|");
  EXPECT_EQ(NetFrame(""), "k0|");

  const UnframeCase cases[] = {
      {"k6|d|2|1|", "d|2|1|"},
      {"k6|d|2|1|trailing", "d|2|1|"},  // cut to the stated length
      {"k9|ab", "ab"},                  // shorter than stated: what there is
      {"x6|d|2|1|", ""},                // not a frame
      {"", ""},
      {"k|d|2|", ""},                   // no length
      {"kx|d|2|", ""},                  // length not a number
      {"k-3|d|2|", ""},
      {"k6", ""},                       // no bar at all
  };
  for (const auto& c : cases) EXPECT_EQ(UnframeText(c.text), c.payload) << c.text;

  // The zero bytes and the control byte 7 vanish, which leaves the nine characters of the frame.
  // Given only six bytes, four zeros are skipped and "k6" remains; s is replaced, not appended to.
  const std::uint8_t bytes[] = {0, 0, 0, 0, 'k', '6', '|', 'd', '|', 7, '2', '|', '1', '|', 0};
  std::string s;
  BytesToText(bytes, sizeof bytes, s);
  EXPECT_EQ(s, "k6|d|2|1|");
  BytesToText(bytes, 6, s);
  EXPECT_EQ(s, "k6");

  // An empty token reads as "0", both before a leading bar and when the text is used up, so a
  // caller cannot tell a missing token from a real zero. Without a bar the whole rest is the
  // token.
  std::string text = "|5|", token;
  NextToken(text, token);
  EXPECT_EQ(token, "0");
  EXPECT_EQ(text, "5|");
  NextToken(text, token);
  EXPECT_EQ(token, "5");
  EXPECT_EQ(text, "");
  NextToken(text, token);
  EXPECT_EQ(token, "0");
  text = "abc";
  NextToken(text, token);
  EXPECT_EQ(token, "abc");
  EXPECT_EQ(text, "");

  // The limit is nine digits, not the range of the type: 1000000000 would still fit 32 bits but
  // has ten digits and is refused.
  const std::pair<const char*, bool> numbers[] = {{"0", true},     {"42", true},  {"-7", true},
                                                  {"999999999", true}, {"1000000000", false},
                                                  {"", false},     {"-", false},  {"4a", false},
                                                  {" 4", false},   {"0x10", false}};
  for (const auto& [t, ok] : numbers) {
    std::int32_t v = 0;
    EXPECT_EQ(ParseNetNumber(t, v), ok) << t;
  }
  std::int32_t v = 0;
  ASSERT_TRUE(ParseNetNumber("-68", v));
  EXPECT_EQ(v, -68);

  // ByteCode adds 100: 36 becomes 136, and 200 becomes 300 - 256 = 44.
  EXPECT_EQ(static_cast<std::uint8_t>(ByteCode(36)), 136);
  EXPECT_EQ(ByteValue(ByteCode(36)), 36);
  EXPECT_EQ(static_cast<std::uint8_t>(ByteCode(200)), 44);  // taken modulo 256
  // 24 + 100 = 124 is the bar itself, so this value cannot travel as a byte code without looking
  // like a separator.
  EXPECT_EQ(ByteCode(24), '|');
  // The literal is split after \xA6 because the B would otherwise be read as a further hex digit.
  // The bar in a name turns into A6 and the control byte into a blank, so a name cannot add
  // tokens.
  EXPECT_EQ(NetSafeName("A|B\x01"), "A\xA6" "B ");
}

class Protocol : public NetTest {
protected:
  // The base goes first because it opens the logs and resets the globals. The host comes before
  // the guest, since HostMachine leaves the settings pointing at its discovery port and
  // JoinMachine searches there.
  void SetUp() override {
    NetTest::SetUp();
    host = HostMachine("Anna");
    guest = JoinMachine("Bert");
    // The host learns of the guest only through pumped traffic; a message sent before both players
    // are listed might not reach the guest.
    ASSERT_TRUE(PumpUntil([&] {
      std::vector<session::PlayerInfo> ps;
      host.Net->DirectPlay->Players(ps);
      return ps.size() == 2;
    }));
  }
  // Both sessions end while the logs are still open and the loopback settings still hold; the base
  // then closes and resets them.
  void TearDown() override {
    host.Net.reset();
    guest.Net.reset();
    NetTest::TearDown();
  }
  // Waits until the guest's session holds n messages.
  bool GuestHas(std::size_t n) {
    return PumpUntil([&] { return guest.Net->DirectPlay->WaitingMessages() >= n; });
  }
  Machine host, guest;
};

TEST_F(Protocol, AFrameTravelsWithZeroBytesAroundItAndBothEndsLogIt) {
  {
    Acting a(host);
    SendNetMessage("d|2|1|");
  }
  EXPECT_EQ(Log("proraus.txt"), "k6|d|2|1|\r\n");
  ASSERT_TRUE(GuestHas(1));
  session::Message* m = guest.Net->DirectPlay->PeekMessage();
  ASSERT_NE(m, nullptr);
  // Four zero bytes, the nine characters of the frame and a closing zero: 14 bytes. Peeking leaves
  // the message in the queue for ReceiveNetMessage below.
  const std::vector<std::uint8_t> expect = {0, 0, 0, 0, 'k', '6', '|', 'd', '|', '2', '|', '1', '|', 0};
  EXPECT_EQ(m->Data, expect);
  EXPECT_EQ(m->From, host.Id);

  Acting a(guest);
  std::string msg;
  ReceiveNetMessage(msg);
  EXPECT_EQ(msg, "d|2|1|");
  EXPECT_EQ(RecvFromID, host.Id);
  // Nothing waiting: the last payload again, logged again.
  ReceiveNetMessage(msg);
  EXPECT_EQ(msg, "d|2|1|");
  // The receiving log holds the bare payload, the sending log the whole frame with its head.
  EXPECT_EQ(Log("protok.txt"), "d|2|1|\r\nd|2|1|\r\n");
}

TEST_F(Protocol, TheLoopDispatchesEachChangeOnceAndStopsAtARepeat) {
  NetworkActive = true;
  {
    Acting a(host);
    SendNetMessage("d|2|1|");
  }
  ASSERT_TRUE(GuestHas(1));
  Acting a(guest);
  ProcessNetMessages();
  EXPECT_EQ(RemoteDecision, 1);
  // Cleared by hand so that a second dispatch of the same payload would show.
  RemoteDecision = NoRemoteDecision;
  ProcessNetMessages();  // the same payload again: not acted on twice
  EXPECT_EQ(RemoteDecision, NoRemoteDecision);
}

TEST_F(Protocol, AMessageTooLargeForTheBufferIsDroppedAndTheNextComesThrough) {
  NetworkActive = true;
  {
    Acting a(host);
    // Goes straight through Network->Send, because SendNetMessage refuses a text of this size. The
    // good message behind it shows that the loop carries on after the drop.
    std::vector<std::uint8_t> big(NetBufferSize + 100, 'x');
    Network->Send(host.Id, 0, big.data(), static_cast<int>(big.size()));
    SendNetMessage("d|1|3|");
  }
  ASSERT_TRUE(GuestHas(2));
  Acting a(guest);
  ProcessNetMessages();
  EXPECT_EQ(RemoteDecision, 3);
  EXPECT_NE(Log("errors.txt").find("zu lang"), std::string::npos);
}

TEST_F(Protocol, AFrameLongerThanTheBufferIsRefusedBeforeItIsSent) {
  Acting a(host);
  // The payload alone has NetMaxFrame characters, so the head takes the frame past that. The empty
  // log shows that the error comes before anything is written.
  EXPECT_THROW(SendNetMessage(std::string(NetMaxFrame, 'a')), ERangeError);
  EXPECT_EQ(Log("proraus.txt"), "");
}

// --- The rules message ------------------------------------------------------------

TGameOptions HouseRules() {
  TGameOptions o = DefaultGameOptions();
  o.StandardRules = false;
  o.OwnGameCount = true;
  // 36 fits a single byte code, 136, which the rules test looks up by position.
  o.GameCount = 36;
  o.Scoring = 3;
  o.FirstDealer = 2;
  o.MitRum = true;
  o.KontraLevel2 = true;
  o.BockRamsch = true;
  o.BockRounds = 4;
  o.RamschRounds = 5;
  o.RamschSkatToMostPoints = true;
  o.PlayForMoney = true;
  o.MoneyTariff = 3;
  return o;
}

// Compares the encoded text, so a field that the encoding leaves out is not compared. The seats
// are blanked in both copies because ReceiveRules fills in names by view seat, which the sender's
// options do not have.
void ExpectSameRules(const TGameOptions& a, const TGameOptions& b) {
  EXPECT_EQ(EncodeGameOptions(a).size(), EncodeGameOptions(b).size());
  TGameOptions x = a, y = b;
  for (int s = 1; s <= 3; ++s) x.Seats[s] = y.Seats[s] = TSeatSettings{};
  EXPECT_EQ(EncodeGameOptions(x), EncodeGameOptions(y));
}

TEST_F(Protocol, RulesTravelAsFlagsAndByteCodesAndLongCountsAsANumber) {
  SkatNetwork.Seat = 2;
  NetSeatProfiles[1].Name = "Anna";
  NetSeatProfiles[2].Name = "Bert";
  NetSeatProfiles[3].Name = "Car|l";
  GameOptions = HouseRules();
  const std::string text = RulesMessageText();
  // Two characters of head, 32 codes and the bar after them make 35; the codes fill 2 to 33 and
  // the names start at 34.
  ASSERT_GE(text.size(), 35u);
  EXPECT_EQ(text.substr(0, 2), "r|");
  EXPECT_EQ(text[2], 'f');  // StandardRules
  EXPECT_EQ(text[3], 't');  // OwnGameCount
  EXPECT_EQ(static_cast<std::uint8_t>(text[2 + 27]), 136);  // game count 36
  EXPECT_EQ(text.substr(34), "|Anna|Bert|Car\xA6l|");

  // Options and names are wiped first, so what is found afterwards must come from the text.
  GameOptions = DefaultGameOptions();
  for (int s = 1; s <= 3; ++s) NetSeatProfiles[s].Name.clear();
  ReceiveRules(text);
  ExpectSameRules(GameOptions, HouseRules());
  EXPECT_EQ(NetSeatProfiles[3].Name, "Car\xA6l");
  // Own seat 2: the left opponent is seat 3, the right one seat 1.
  EXPECT_EQ(GameOptions.Seats[1].Name, "Car\xA6l");
  EXPECT_EQ(GameOptions.Seats[2].Name, "Anna");

  // Counts that a byte code cannot carry: 24 would become the bar, 156 + 100 wraps to a zero byte,
  // which BytesToText drops, and 500 and 999 do not fit a byte.
  for (int count : {24, 156, 500, 999}) {
    TGameOptions o = HouseRules();
    o.GameCount = count;
    GameOptions = o;
    const std::string t = RulesMessageText();
    GameOptions = DefaultGameOptions();
    ReceiveRules(t);
    EXPECT_EQ(GameOptions.GameCount, count);
    ExpectSameRules(GameOptions, o);
  }
  EXPECT_EQ(Log("errors.txt"), "");
}

// --- The deck ---------------------------------------------------------------------

TEST_F(Protocol, TheDeckArrivesCardForCardWithTheDealerAsTheSameSeat) {
  TStapel deck;
  FillDeck(deck);
  ShuffleCards(deck.List);
  // Maps view seats 1, 2, 3 to network seats 3, 1, 2. The dealer starts at 3, so the 2 expected
  // below can only come from translating network seat 1.
  Players[1].NetId = 3;
  Players[2].NetId = 1;
  Players[3].NetId = 2;
  DealerSeat = 3;
  ReceiveDeck(DeckMessageText(deck.List, 1));
  EXPECT_TRUE(NetDeckArrived);
  ASSERT_EQ(SkatNetwork.NetDeck.List.Count, 32);
  for (int i = 1; i <= 32; ++i) EXPECT_EQ(SkatNetwork.NetDeck.List.Cards[i], deck.List.Cards[i]);
  EXPECT_EQ(DealerSeat, 2);  // network seat 1 sits at view seat 2 here
  // A dealer no view seat has: the dealer stays.
  ReceiveDeck(DeckMessageText(deck.List, 9));
  EXPECT_EQ(DealerSeat, 2);
}

// --- Garbage ----------------------------------------------------------------------

std::string DeckWith(const std::function<void(std::string&)>& spoil) {
  // The deck is unshuffled, with dealer 1. Each card takes two characters from index 2 on, suit
  // then value, which is what the spoilers below rely on.
  TStapel deck;
  FillDeck(deck);
  std::string t = DeckMessageText(deck.List, 1);
  spoil(t);
  return t;
}

TEST_F(Protocol, MessagesWithABadTokenAreDroppedAndNoted) {
  SkatNetwork.Seat = 2;
  SkatNetwork.HumanCount = 3;
  // An "f" message carries this number and then a seat: "f|4|3|" at the end matches it and marks
  // seat 3.
  SyncNo = 4;
  GameOptions = HouseRules();
  std::string goodCode = RulesMessageText().substr(2, 32);
  const std::string rulesBadFlag = "r|x" + goodCode.substr(1) + "|a|b|c|";
  std::string badValue = goodCode;
  badValue[26] = ByteCode(9);  // scoring 9
  std::string noCount = goodCode;
  noCount[1] = 'f';  // no own game count, and 36 is fine ...
  noCount[27] = ByteCode(40);  // ... but 40 is not a standard count

  // Many entries lie just past a limit: "d|2|13|" is one above the 12 accepted at the end.
  // "f|4|2|100000000|" has nine digits, so it parses as a number and has to fail on its range.
  const std::vector<std::string> garbage = {
      "d|x|1|", "d|2|13|", "d|2|-1|", "d|0|1|", "d|4|1|", "d|2|1x|",
      "f|5|0|", "f|5|4|", "f|-1|2|", "f|10000|2|", "f|x|2|", "f|5|99999999999|",
      "f|4|2|-1|", "f|4|2|100000000|", "f|4|2|g|",
      "s|0|1|1|", "s|4|1|1|", "s|1|0|1|", "s|1|21|1|", "s|1|1|4|", "s|1|1|abc|", "s|1|",
      "r|short|a|b|c|", rulesBadFlag, "r|" + badValue + "|a|b|c|", "r|" + noCount + "|a|b|c|",
      "r|" + goodCode + "|a|b|c|x|", "r|" + goodCode + "|a|b|c|0|",
      DeckWith([](std::string& t) { t.erase(2, 2); }),                // 31 cards
      DeckWith([](std::string& t) { t[4] = t[2]; t[5] = t[3]; }),     // a card twice
      DeckWith([](std::string& t) { t[2] = ByteCode(5); }),           // no such suit
      DeckWith([](std::string& t) { t[3] = ByteCode(0); }),           // no such value
      DeckWith([](std::string& t) { t.insert(t.size() - 1, "e"); }),  // two dealer chars
  };
  TGameOptions before = GameOptions;
  for (const std::string& g : garbage) {
    // Measured anew for each message, so every one must add its own entry to the log.
    const std::size_t logged = Log("errors.txt").size();
    DispatchNetMessage(g);
    EXPECT_EQ(RemoteDecision, NoRemoteDecision) << g;
    EXPECT_EQ(SyncLag, 0) << g;
    EXPECT_FALSE(SeatAtSync[1] || SeatAtSync[2] || SeatAtSync[3]) << g;
    EXPECT_FALSE(NetDeckArrived) << g;
    EXPECT_EQ(NetSeatProfiles[1].OpponentNo, 0) << g;
    ExpectSameRules(GameOptions, before);
    EXPECT_GT(Log("errors.txt").size(), logged) << "not noted: " << g;
  }
  // Kinds of no meaning pass quietly; the checks above did not just refuse all.
  const std::size_t logged = Log("errors.txt").size();
  for (const char* quiet : {"", "0", "z|1|", "|||", "\xFF"}) DispatchNetMessage(quiet);
  EXPECT_EQ(Log("errors.txt").size(), logged);
  DispatchNetMessage("f|4|3|");
  EXPECT_TRUE(SeatAtSync[3]);
  DispatchNetMessage("d|1|12|");
  EXPECT_EQ(RemoteDecision, 12);
}

TEST_F(Protocol, TheHostTakesNoStartRulesOrDeckFromAGuest) {
  SkatNetwork.IsHost = true;
  SkatNetwork.Seat = 1;
  TStapel deck;
  FillDeck(deck);
  bool started = false;
  NetCalls.ShowStartBox = [&](const std::string&, const std::string&) { started = true; };
  GameOptions = HouseRules();
  const std::string rules = RulesMessageText();
  // Back to the defaults after encoding, so that house rules taken from the message would show as
  // a difference.
  GameOptions = DefaultGameOptions();
  for (const std::string& m : {std::string(">|"), std::string("<|"), rules,
                               DeckMessageText(deck.List, 1)})
    DispatchNetMessage(m);
  EXPECT_FALSE(started);
  EXPECT_FALSE(NetDeckArrived);
  ExpectSameRules(GameOptions, DefaultGameOptions());
}

}  // namespace
