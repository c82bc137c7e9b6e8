// A scripted run of the boat shop through the command-line path, as a player would do it: two
// quick taps on buy, a purchase too dear, then a wheel bought and selected.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "app/game_app.h"
#include "engine/ui/graphic.h"
#include "tests/app/fresh_run.h"
#include "tests/game/save/save_test_support.h"

namespace sw {
namespace {

TEST(ShopRun, ScriptedPurchasesChargeOnceAndLeaveTheSelectionsInTheSaveFile) {
    AppOptions o = test::freshRun("shop_run", R"({"t":0.5,"press":"NextCellButton"}
{"t":1.2,"press":"BoatBuyButton"}
{"t":1.25,"press":"BoatBuyButton"}
{"t":2.5,"press":"NextCellButton"}
{"t":3.2,"press":"BoatBuyButton"}
{"t":3.9,"press":"OkButton"}
{"t":5.0,"press":"SteeringShopButton"}
{"t":5.6,"press":"Steering3Button"}
{"t":6.2,"press":"SteeringBuyButton"}
{"t":6.8,"press":"SteeringSelectButton"}
)");
    std::filesystem::create_directories(o.dataDir);
    test::writeText(o.dataDir + "/GameData.json",
                    R"({"boolData": {}, "floatData": {}, "intData": {"TotalCoin": 500}, "stringData": {}})");
    o.scene = "ShopUI";
    o.seconds = 7.5;
    bool noticeShown = false;
    std::string selectLabel;
    {
        GameApp app(o, std::string(SALTWAKE_BINARY_DIR) + "/assets");
        std::string error;
        ASSERT_TRUE(app.start(error)) << error;
        EXPECT_EQ(app.run(), 0);
        noticeShown = app.world().find("Notification") != nullptr;
        const GameObject* label =
            app.world().find("ShopCanvas/SteeringShop/Visual/Window/SteeringSelectButton/Label");
        ASSERT_NE(label, nullptr);
        selectLabel = label->getComponent<Text>()->text;
    }
    EXPECT_FALSE(noticeShown) << "the notice was closed again with OK";
    EXPECT_EQ(selectLabel, "Selected");
    const std::string saved = test::readText(o.dataDir + "/GameData.json");
    // 500 - 250 (boat 2, charged once) - 200 (wheel 3); boat 3 at 600 was too dear.
    EXPECT_NE(saved.find("\"TotalCoin\": 50"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"Boat_2BoatBought\": true"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("Boat_3BoatBought"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"BoatSelected\": \"Boat_2\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"SteeringSelected\": \"Steering_3\""), std::string::npos) << saved;
}

} // namespace
} // namespace sw
