#include "drawing/WorkedExamples.h"

#include <cmath>

namespace slide_rule {
namespace {

constexpr RuleScale kBody = RuleScale::kBody;
constexpr RuleScale kEconomy = RuleScale::kEconomy;
constexpr RuleScale kDistance = RuleScale::kDistance;

// Values are the scales' own: the economy scale's 140 is labelled 14 (km/L),
// the distance scale's 3500 is 350 on row A and 3500 on row B.
constexpr WorkedExample kExamples[] = {
    // 350 km on 25 L: row A 350 over 25 on the fuel row; at the left index (60).
    {{{kDistance, 3500}, {kBody, 250}, {kBody, 60}, kEconomy, 0.1L}, "EconomyLeftIndex", 14, "14.0", 350.0L / 25},
    // 720 km on 45 L: row B 720 over 45; at the right index (km/L).
    {{{kDistance, 720}, {kBody, 450}, {kBody, 600}, kEconomy, 0.1L}, "EconomyRightIndex", 16, "16.0", 720.0L / 45},
    // 100 km at 80 km/h: row A 80 over (100km); under the slide's 60 on the hour row.
    {{{kDistance, 800}, {kBody, 100}, {kDistance, 600}, kBody, 1}, "TimeFor100km", 75, "1:15", 60.0L * 100 / 80},
    // 300 km at 80 km/h: row A 80 over 300 km on the body; under the slide's 60.
    {{{kDistance, 800}, {kBody, 300}, {kDistance, 600}, kBody, 1}, "TimeForDistance", 225, "3:45", 60.0L * 300 / 80},
    // 100 km at 120 km/h: row A 120 over (100km); the left index stands off
    // the body scale, so under the slide's right index (6000), on the maroon
    // row, whose minutes are a tenth of the body's 500.
    {{{kDistance, 1200}, {kBody, 100}, {kDistance, 6000}, kBody, 0.1L},
     "TimeShorterThanSpeed",
     50,
     "0:50",
     60.0L * 100 / 120},
    // 600 km at 50 km/h: row A has no 50, so its 500 read as 50 over 600 km;
    // the hour row under the slide's 60 reads 1:12, a tenth of the time.
    {{{kDistance, 5000}, {kBody, 600}, {kDistance, 600}, kBody, 10},
     "TimeOverTenHours",
     720,
     "12:00",
     60.0L * 600 / 50},
    // 135 minutes in hours: row A 100 over 1:00; on row A over 135 minutes.
    {{{kDistance, 1000}, {kBody, 60}, {kBody, 135}, kDistance, 0.001L}, "MinutesToHours", 2.25L, "2.25", 135.0L / 60},
    // 90 km in miles: economy 90 under the right index; under the mile mark.
    {{{kEconomy, 900}, {kBody, 600}, {kBody, kMileMark}, kEconomy, 0.1L}, "KmToMiles", 55.9L, "55.9", 90.0L / 1.609L},
    // 80 km/h in knots: economy 80 under the right index; under the knot mark.
    {{{kEconomy, 800}, {kBody, 600}, {kBody, kKnotMark}, kEconomy, 0.1L}, "KmhToKnots", 43.2L, "43.2", 80.0L / 1.852L},
    // 50 L in US gallons: economy 50 under the right index; under the gallon mark.
    {{{kEconomy, 500}, {kBody, 600}, {kBody, kGallonMark}, kEconomy, 0.1L},
     "LitresToGallons",
     13.2L,
     "13.2",
     50.0L / 3.78543L},
};

}  // namespace

std::span<const WorkedExample> WorkedExamples() { return kExamples; }

Extended TenthOfDivisionAt(const WorkedExample& example) {
  const Extended value = example.trueAnswer / example.unitsPerValue;
  return FinestDivision(TicksOf(example.answerScale), value) / 10.0L * example.unitsPerValue;
}

}  // namespace slide_rule
