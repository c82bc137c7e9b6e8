#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "engine/services/services.h"

namespace sw {
namespace {

// The headless set-up: every service provided under its interface type, which is the type the
// game's components ask for.
TEST(WorldServices, HeadlessServicesAreFoundByTheirInterfaces) {
    World world;
    AudioManager audio(std::make_unique<SilentAudioBackend>(), world.log());
    RecordingHaptics haptics;
    MemoryPreferenceStore preferences;
    RecordingBrowserOpener browser(world.log());
    SimulatedAdNetwork ads(world.log());
    AdNetworkTicker adTicker(ads);

    Services& services = world.services();
    services.provide<AudioManager>(audio);
    services.provide<Haptics>(haptics);
    services.provide<PreferenceStore>(preferences);
    services.provide<BrowserOpener>(browser);
    services.provide<AdNetwork>(ads);
    world.addSystem(adTicker);

    services.get<Haptics>()->heavy();
    services.get<PreferenceStore>()->setInt("ReadPolicy", 1);
    services.get<BrowserOpener>()->open("https://example.com/privacy");
    services.get<AdNetwork>()->initialize();
    services.get<AudioManager>()->playSound("Unregistered");

    EXPECT_EQ(haptics.names(), std::vector<std::string>{"heavy"});
    EXPECT_EQ(preferences.getInt("ReadPolicy"), 1);
    EXPECT_EQ(browser.opened().size(), 1u);
    EXPECT_EQ(audio.records().size(), 1u);
    // Provided under a concrete type, a service is not found under its interface.
    World other;
    other.services().provide(haptics);
    EXPECT_EQ(other.services().get<Haptics>(), nullptr);
    world.removeSystem(adTicker);
}

} // namespace
} // namespace sw
