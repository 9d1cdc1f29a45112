// The sample activity window is the server clock's month: its dates are read as the first day of
// this month and of the next, on every day the server runs, so a screen counting its days left
// shows what is left of the month, not of the century.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "Configs/MainActivity.pb.h"
#include "data/activities/MainActivityTable.h"
#include "devserver/config_pipeline/ConfigBundleBuilder.h"
#include "platform/base/DateTime.h"
#include "platform/base/DeviceClock.h"
#include "support/TableRows.h"

namespace {

using platform::DateTime;
using platform::DeviceClock;

class SampleMonthDatesTest : public ::testing::Test {
protected:
    void TearDown() override { DeviceClock::Reset(); }
    static void At(int year, int month, int day) {
        DeviceClock::SetFixedUtcTicks(DateTime(year, month, day, 12, 0, 0).Ticks());
    }
    Orvex::TestSupport::TableRows rows;
};

TEST_F(SampleMonthDatesTest, TheSampleWindowIsTheClocksMonthAndMovesWithIt) {
    struct Case {
        int year, month, day;
        const char* start;
        const char* end;
    };
    for (const Case c : {Case{2026, 1, 5, "2026-01-01 00:00:00", "2026-02-01 00:00:00"},
                         Case{2026, 12, 31, "2026-12-01 00:00:00", "2027-01-01 00:00:00"}}) {
        SCOPED_TRACE(c.start);
        At(c.year, c.month, c.day);
        const auto table = rows.LoadSample<Orvex::Config::MainActivityTable>();
        const auto* row = table->RowAt(DateTime::UtcNow());
        ASSERT_NE(row, nullptr) << "no window open now";
        EXPECT_EQ(row->starttime(), c.start);
        EXPECT_EQ(row->endtime(), c.end);
    }
}

TEST_F(SampleMonthDatesTest, ADateThatDoesNotReadFailsNamingItsFile) {
    const auto file =
        std::filesystem::temp_directory_path() / "ulmarch-month-dates" / "MainActivity.json";
    std::filesystem::create_directories(file.parent_path());
    for (const char* token : {"{month+}", "{month*2}", "{month+1"}) {
        SCOPED_TRACE(token);
        std::ofstream(file) << R"({"Contents": {"1": {"StartTime": ")" << token << R"("}}})";
        try {
            devserver::ConfigBundleBuilder::TableBytes(file,
                                                       Orvex::Config::MainActivity::descriptor());
            ADD_FAILURE() << "read";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("MainActivity.json"), std::string::npos)
                << e.what();
        }
    }
    std::filesystem::remove_all(file.parent_path());
}

}  // namespace
