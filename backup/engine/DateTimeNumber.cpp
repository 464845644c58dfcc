/*
 * Converts between SYSTEMTIME and date-time numbers and between those numbers and text. The
 * calendar steps count days from 0001-01-01 so that the epoch shift is one constant.
 * DateTimeToSystemTime splits a rounded millisecond total into a day and a time of day. Parsing
 * maps both separators to '.' before from_chars reads the number.
 */
#include "backup/engine/DateTimeNumber.h"

#include "backup/base/BackupDriveLayout.h"
#include "platform/system.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr std::int64_t kMsPerDay = 86400000;
// Days from 0001-01-01 to 1899-12-30 in the proleptic Gregorian calendar.
constexpr std::int64_t kEpochOffsetDays = 693593;
constexpr double kFirstDay = -kEpochOffsetDays;
constexpr double kLastDay = 2958466.0;  // 10000-01-01

// Days since 0001-01-01 (Howard Hinnant's civil algorithm, shifted).
std::int64_t DaysOfCivil(std::int64_t y, unsigned m, unsigned d)
{
    // The year is counted from March, so January and February belong to the year before and the
    // leap day falls at its end.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // The -719468 gives days since 1970-01-01 and the +719162 moves the origin to 0001-01-01, so
    // 1899-12-30 gives 693593.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468 + 719162;
}

void CivilOfDays(std::int64_t days, SYSTEMTIME* time)
{
    // Undoes the shift of DaysOfCivil, back to the March-based count.
    const std::int64_t z = days - 719162 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // A January or February date belongs to the next calendar year of its March-based year.
    time->wYear = static_cast<WORD>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
    time->wMonth = static_cast<WORD>(m);
    time->wDay = static_cast<WORD>(d);
    // Day 0 gives 1, Monday in SYSTEMTIME's Sunday-first count; days is never negative here, as
    // the range check keeps it at or above 0.
    time->wDayOfWeek = static_cast<WORD>((days + 1) % 7);  // 0001-01-01 was a Monday
}

}  // namespace

double SystemTimeToDateTime(const SYSTEMTIME& time)
{
    const std::int64_t days = DaysOfCivil(time.wYear, time.wMonth, time.wDay) - kEpochOffsetDays;
    const std::int64_t ms = ((time.wHour * 60 + time.wMinute) * 60 + time.wSecond) * 1000 + time.wMilliseconds;
    // For example, 1899-12-31 06:00 gives 1 + 21600000 / 86400000 = 1.25.
    return static_cast<double>(days) + static_cast<double>(ms) / kMsPerDay;
}

bool DateTimeToSystemTime(double value, SYSTEMTIME* time)
{
    if (!std::isfinite(value) || value < kFirstDay || value >= kLastDay) {
        return false;
    }
    // Rounding before the split carries a value just short of midnight into the next day instead
    // of giving 24:00.
    const auto totalMs = static_cast<std::int64_t>(std::llround(value * kMsPerDay));
    std::int64_t days = totalMs / kMsPerDay;
    std::int64_t ms = totalMs % kMsPerDay;
    // Division truncates toward zero: -0.25 gives -21600000 ms, so days 0 and ms -21600000,
    // corrected to day -1 at 18:00 (1899-12-29).
    if (ms < 0) {
        ms += kMsPerDay;
        --days;
    }
    CivilOfDays(days + kEpochOffsetDays, time);
    time->wHour = static_cast<WORD>(ms / 3600000);
    time->wMinute = static_cast<WORD>(ms / 60000 % 60);
    time->wSecond = static_cast<WORD>(ms / 1000 % 60);
    time->wMilliseconds = static_cast<WORD>(ms % 1000);
    // A value just below kLastDay can round up to 10000-01-01, which this check rejects.
    return time->wYear >= 1 && time->wYear <= 9999;
}

std::u16string FormatDateTimeNumber(double value)
{
    char buffer[64];
    const int n = std::snprintf(buffer, sizeof buffer, "%.15g", value);
    const char16_t decimalSeparator = platform::CurrentSystemRecord().decimalSeparator;
    std::u16string text;
    for (int i = 0; i < n; ++i) {
        // Any '.' from the format becomes the user's separator.
        text.push_back(buffer[i] == '.' ? decimalSeparator : static_cast<char16_t>(buffer[i]));
    }
    return text;
}

bool ParseDateTimeNumber(std::u16string_view text, double* value)
{
    while (!text.empty() && text.front() == u' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == u' ') {
        text.remove_suffix(1);
    }
    std::string ascii;
    int separators = 0;
    for (char16_t c : text) {
        if (c == u'.' || c == u',') {
            ++separators;
            ascii.push_back('.');
        } else if ((c >= u'0' && c <= u'9') || c == u'-' || c == u'+' || c == u'e' || c == u'E') {
            ascii.push_back(static_cast<char>(c));
        } else {
            return false;
        }
    }
    if (ascii.empty() || separators > 1) {
        return false;
    }
    // from_chars takes no leading '+', so it is skipped.
    const char* first = ascii.data() + (ascii.front() == '+' ? 1 : 0);
    double parsed = 0;
    const auto [end, error] = std::from_chars(first, ascii.data() + ascii.size(), parsed);
    // Rejects trailing text such as the 'e' of "1e", and out-of-range input such as "1e999".
    if (error != std::errc() || end != ascii.data() + ascii.size() || !std::isfinite(parsed)) {
        return false;
    }
    *value = parsed;
    return true;
}

std::u16string RunStampOfDateTimeNumber(std::u16string_view text)
{
    double value = 0;
    SYSTEMTIME time;
    return ParseDateTimeNumber(text, &value) && DateTimeToSystemTime(value, &time) ? FormatTimestampName(time)
                                                                                   : std::u16string();
}

double DateTimeDifference(double a, double b)
{
    return a - b;
}
