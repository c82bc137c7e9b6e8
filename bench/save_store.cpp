// One SetInt of the save store: serialise the whole 60-entry store and replace the file.
//
// Three ways of doing the same work, in one run:
//   ours      the store's own writer, then the store's file replacement
//   nlohmann  the same store turned into an ordered nlohmann::json and dumped with indent 4,
//             written the same way
//   bare      only the file replacement (write a temporary, flush, rename) of the bytes ours makes:
//             the floor of this way of saving
// Goals: ours <= 1.0x nlohmann and ours <= 1.3x bare. The folder is SALTWAKE_BENCH_DIR, else
// /dev/shm (so the device's flush latency does not drown the difference), else the temp folder.
//
// The writer alone, without the file: our text of the store against RapidJSON's PrettyWriter
// (indent 4) writing the same members into a string buffer, then taking the text as a string as
// ours gives it. RapidJSON writes each float widened to a double, in its shortest double digits.
// Goal: ours <= 1.0x RapidJSON.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <unistd.h>

#include "bench/ratio_report.h"
#include "game/save/save_file.h"
#include "game/save/save_json_writer.h"
#include "game/save/save_store.h"

namespace {

using sw::GameDataClass;

std::filesystem::path benchFolder() {
    std::filesystem::path base;
    if (const char* chosen = std::getenv("SALTWAKE_BENCH_DIR")) {
        base = chosen;
    } else if (std::filesystem::is_directory("/dev/shm")) {
        base = "/dev/shm";
    } else {
        base = std::filesystem::temp_directory_path();
    }
    return base / ("saltwake-bench-save-" + std::to_string(::getpid()));
}

const std::filesystem::path& folder() {
    static const std::filesystem::path path = [] {
        auto p = benchFolder();
        std::filesystem::create_directories(p);
        return p;
    }();
    return path;
}

// 60 entries, 15 of each kind, with keys and values like the game's own.
GameDataClass sixtyEntries() {
    GameDataClass data;
    for (int i = 1; i <= 15; ++i) {
        const std::string n = std::to_string(i);
        data.boolData.set("Boat_" + n + "BoatBought", i % 2 == 0);
        data.floatData.set("Setting" + n, 0.1f * static_cast<float>(i));
        data.intData.set("Counter" + n, i * 1375);
        data.stringData.set("Selected" + n, "Steering_" + n);
    }
    data.intData.set("Counter1", 0); // stands for TotalCoin
    return data;
}

nlohmann::ordered_json toNlohmann(const GameDataClass& data) {
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
    auto& b = root["boolData"] = nlohmann::ordered_json::object();
    for (const auto& [k, v] : data.boolData)
        b[k] = v;
    auto& f = root["floatData"] = nlohmann::ordered_json::object();
    for (const auto& [k, v] : data.floatData)
        f[k] = v;
    auto& i = root["intData"] = nlohmann::ordered_json::object();
    for (const auto& [k, v] : data.intData)
        i[k] = v;
    auto& s = root["stringData"] = nlohmann::ordered_json::object();
    for (const auto& [k, v] : data.stringData)
        s[k] = v;
    return root;
}

void Ours(benchmark::State& state) {
    sw::PosixSaveFileSystem fs;
    sw::SaveStore store(fs);
    store.start((folder() / "ours.json").string());
    store.Storage = sixtyEntries();
    std::int32_t coins = 0;
    for (auto _ : state)
        store.setInt("Counter1", ++coins);
}

void Nlohmann(benchmark::State& state) {
    sw::PosixSaveFileSystem fs;
    GameDataClass data = sixtyEntries();
    const std::string path = (folder() / "nlohmann.json").string();
    std::int32_t coins = 0;
    for (auto _ : state) {
        data.intData.set("Counter1", ++coins);
        std::string text = toNlohmann(data).dump(4);
        text.push_back('\n');
        if (!sw::replaceFile(fs, path, text).empty()) state.SkipWithError("write failed");
    }
}

void Bare(benchmark::State& state) {
    sw::PosixSaveFileSystem fs;
    const std::string text = sw::toSaveJson(sixtyEntries());
    const std::string path = (folder() / "bare.json").string();
    for (auto _ : state) {
        if (!sw::replaceFile(fs, path, text).empty()) state.SkipWithError("write failed");
    }
}

void WriterOurs(benchmark::State& state) {
    GameDataClass data = sixtyEntries();
    std::int32_t coins = 0;
    for (auto _ : state) {
        data.intData.set("Counter1", ++coins);
        std::string text = sw::toSaveJson(data);
        benchmark::DoNotOptimize(text.data());
    }
}

template <class Writer, class Map, class Put>
void rapidMembers(Writer& w, const char* name, const Map& map, Put put) {
    w.Key(name);
    w.StartObject();
    for (const auto& [k, v] : map) {
        w.Key(k.data(), rapidjson::SizeType(k.size()));
        put(v);
    }
    w.EndObject();
}

void WriterRapidJson(benchmark::State& state) {
    GameDataClass data = sixtyEntries();
    std::int32_t coins = 0;
    for (auto _ : state) {
        data.intData.set("Counter1", ++coins);
        rapidjson::StringBuffer buffer;
        rapidjson::PrettyWriter<rapidjson::StringBuffer> w(buffer);
        w.SetIndent(' ', 4);
        w.StartObject();
        rapidMembers(w, "boolData", data.boolData, [&](bool v) { w.Bool(v); });
        rapidMembers(w, "floatData", data.floatData, [&](float v) { w.Double(double(v)); });
        rapidMembers(w, "intData", data.intData, [&](std::int32_t v) { w.Int(v); });
        rapidMembers(w, "stringData", data.stringData,
                     [&](const std::string& v) { w.String(v.data(), rapidjson::SizeType(v.size())); });
        w.EndObject();
        buffer.Put('\n');
        std::string text(buffer.GetString(), buffer.GetSize());
        benchmark::DoNotOptimize(text.data());
    }
}

// Repeated, and compared by the fastest repetition: the machine's other work only ever adds time.
BENCHMARK(Ours)->Repetitions(7);
BENCHMARK(Nlohmann)->Repetitions(7);
BENCHMARK(Bare)->Repetitions(7);
BENCHMARK(WriterOurs)->Repetitions(7);
BENCHMARK(WriterRapidJson)->Repetitions(7);

// Keeps each benchmark's time per iteration for the ratios printed at the end.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> nanoseconds;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            const double ns =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
            auto [it, fresh] = nanoseconds.emplace(run.run_name.function_name, ns);
            if (!fresh && ns < it->second) it->second = ns;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::filesystem::remove_all(folder());

    const auto& t = reporter.nanoseconds;
    if (!t.count("Ours") || !t.count("Nlohmann") || !t.count("Bare")) return 0; // a filtered run
    const double ours = t.at("Ours");
    const double vsNlohmann = ours / t.at("Nlohmann");
    const double vsBare = ours / t.at("Bare");
    std::printf("folder: %s\n", folder().parent_path().c_str());
    std::printf("fastest repetition of one SetInt of 60 entries: ours %.0f ns, nlohmann %.0f ns, bare "
                "write+rename %.0f ns\n",
                ours, t.at("Nlohmann"), t.at("Bare"));
    const bool a = sw::bench::goalLine("one SetInt: ours / nlohmann", vsNlohmann, 1.0, 2);
    const bool b = sw::bench::goalLine("one SetInt: ours / bare write+rename", vsBare, 1.3, 2);
    bool c = true;
    if (t.count("WriterOurs") && t.count("WriterRapidJson")) {
        char label[160];
        std::snprintf(label, sizeof label, "save writer alone: ours / RapidJSON %.0f / %.0f ns",
                      t.at("WriterOurs"), t.at("WriterRapidJson"));
        c = sw::bench::goalLine(label, t.at("WriterOurs") / t.at("WriterRapidJson"), 1.0, 2);
    }
    std::fflush(stdout);
    return a && b && c ? 0 : 1;
}
