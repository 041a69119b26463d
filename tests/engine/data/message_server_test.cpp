#include "engine/data/messages/message_server.h"

#include <functional>
#include <thread>

#include "support/sandbox.h"

namespace orvandel {
namespace {

struct Ear : MessageListener {
    Ear(std::string& heard, char letter, MessageId id = kAllMessages) : heard(heard), letter(letter) {
        MessageServer::Instance().AddListener(this, id);
    }

    bool OnMessage(MessageId, const Variant&) override {
        heard += letter;
        if (const auto action = std::exchange(once, nullptr)) action();
        return true;
    }

    std::string& heard;
    char letter;
    std::function<void()> once;
};

class MessageServerTest : public SandboxTest {
protected:
    MessageServer& server = MessageServer::Instance();
    std::string heard;
};

TEST_F(MessageServerTest, IdsCountGroupsAndPlacesFrom0x8000) {
    EXPECT_EQ(server.GetMessageId("Menu/open/now"), 0x80008001);
    EXPECT_EQ(server.GetMessageId("Game/"), 0x80018000);
    EXPECT_EQ(server.GetMessageId("Menu/close"), 0x80008002);
    EXPECT_EQ(server.GetMessageId("Menu/"), 0x80008000);
    EXPECT_TRUE(IsMessage(0x80008001, "Menu/open/now"));
    EXPECT_EQ(server.GetMessageName(0x80008002), "Menu/close");
    EXPECT_EQ(server.GetMessageName(0x80018001), "");
    EXPECT_EQ(server.GetMessageName(kAllMessages), "");
}

TEST_F(MessageServerTest, ABroadcastReachesEveryoneFirstAndThenTheGroup) {
    Ear menu(heard, 'm', server.GetMessageId("Menu/other")), game(heard, 'g', server.GetMessageId("Game/"));
    Ear first(heard, '1'), second(heard, '2'), muted(heard, 'x');
    muted.SetMuted(true);
    EXPECT_FALSE(server.AddListener(&first));

    server.SendMessage("Menu/open");
    EXPECT_TRUE(server.SendMessage(game, server.GetMessageId("Menu/open")));

    EXPECT_EQ(heard, "12mg");
}

TEST_F(MessageServerTest, HandlersMaySendAddAndRemove) {
    Ear first(heard, 'a'), removed(heard, 'r');
    std::optional<Ear> replaced(std::in_place, heard, 'o');
    first.once = [&] {
        server.RemoveListener(&removed);
        replaced.emplace(heard, 'n');
        server.SendMessage("Inner/");
    };

    server.SendMessage("Outer/");

    EXPECT_EQ(heard, "aan");
    EXPECT_FALSE(removed.IsRegistered());
}

TEST_F(MessageServerTest, AListenerLeavesEveryGroupAndMayOutliveTheServer) {
    {
        Ear gone(heard, 'x');
        server.AddListener(&gone, server.GetMessageId("Menu/"));
    }
    Ear survivor(heard, 's');
    server.SendMessage("Menu/open");
    DestroySingletons();

    EXPECT_EQ(heard, "s");
    EXPECT_FALSE(survivor.IsRegistered());
}

TEST_F(MessageServerTest, ThreadsAgreeOnIds) {
    const auto collect = [&](std::vector<MessageId>& ids) {
        for (int i = 0; i < 500; ++i) ids.push_back(server.GetMessageId(String::CreateFormatted("%d/%d", i % 7, i)));
    };
    std::vector<MessageId> mine, theirs;
    std::thread other([&] { collect(theirs); });
    collect(mine);
    other.join();
    EXPECT_EQ(mine, theirs);
}

TEST(VariantTest, GivesBackOnlyTheTypeThatWentIn) {
    int number = 3;
    EXPECT_EQ(*Variant("text").Get<String>(), "text");
    EXPECT_EQ(Variant(&number).GetPointer<const int>(), &number);
    EXPECT_EQ(Variant(&number).GetPointer<float>(), nullptr);
    EXPECT_EQ(Variant(1.5f).GetOr(7), 7);
}

}  // namespace
}  // namespace orvandel
