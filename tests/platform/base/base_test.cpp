#include "platform/base/dates.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/folders.h"
#include "platform/base/ini_file.h"
#include "platform/base/secrets.h"
#include "platform/base/text.h"
#include "platform/base/turns.h"
#include "tests/support/basics.h"

#include <QDeadlineTimer>
#include <QFile>

#include <atomic>
#include <mutex>
#include <thread>

namespace orvane::test {
namespace {

bool isPrivate(const QString& path)
{
    return !(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther));
}

TEST(Text, CountsBytesInGb18030AndNeverSplitsACharacter)
{
    const QString text = "a照𠀀ß";
    EXPECT_EQ(toGb18030(u"照片"), QByteArray::fromHex("d5d5c6ac"));
    EXPECT_EQ(fromGb18030(toGb18030(text.repeated(500))), text.repeated(500));
    EXPECT_EQ(byteLength(QString(500, u'ß')), 2000);
    EXPECT_EQ(leftBytes(text, 2), "a");
    EXPECT_EQ(leftBytes(text, 6), "a照");
    EXPECT_EQ(leftBytes(text, 7), "a照𠀀");
}

TEST(Text, MarkupNamesWhatGb2312Lacks)
{
    EXPECT_EQ(toGb2312Markup(u"<a>照镕𠀀€</a>"), "<a>\xd5\xd5&#38229;&#131072;&#8364;</a>");
}

TEST(Text, WritesTheGeneralDecimalForm)
{
    const std::pair<double, QString> cases[] = {
        {2, "2"},           {-0.0, "0"},   {0.1 + 0.2, "0.3"}, {1.0 / 3, "0.333333333333333"}, {-2.5e-5, "-0.000025"},
        {2.5e-6, "2.5E-6"}, {1e15, "1E15"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(decimalText(value), text);
}

TEST(Dates, AreReadAsTyped)
{
    const QDate today(2024, 6, 1);
    EXPECT_EQ(parseDate("55.3.7", today), QDate(1955, 3, 7));
    EXPECT_EQ(parseDate("54.3.7", today), QDate(1954, 3, 7));
    EXPECT_EQ(parseDate("53-03-07", today), QDate(2053, 3, 7));
    EXPECT_EQ(parseDateTime("2005-03-07 14:05:09"), QDateTime({2005, 3, 7}, {14, 5, 9}));
    for (const char* text : {"", "2005.2.30", "2005.3", "0000.1.1", "2005.3.7x", "2005.3.7 25:00"})
        EXPECT_FALSE(parseDateTime(text)) << text;
}

TEST(Files, ANameMadeFromTextStaysInItsFolder)
{
    EXPECT_EQ(safeFileName("01.02-00007"), "01.02-00007");
    EXPECT_EQ(safeFileName("../a\\b:c\n"), "-.-a-b-c-");
    EXPECT_EQ(safeFileName(""), "-");
    EXPECT_NO_THROW(replaceFile(scratchPath(safeFileName(QString(300, u'照')) + "-2.jpg"), "x"));
}

TEST(Files, AFailureIsThrown)
{
    EXPECT_THROW(readFile(scratchPath("missing")), Error);
    EXPECT_THROW(replaceFile(scratchPath("missing/a.txt"), "x"), Error);
}

TEST(Settings, AreKeptPrivatelyAndSurviveDamage)
{
    const QString path = settingsFolder() + '/' + IniFileName;
    replaceFile(path, "[Broken\n\x01\xff\n[List]\nWidth=wide\n");
    EXPECT_EQ(IniFile().readInt("List", "Width", 10), 10);

    IniFile().write("List", "Title", " 照片, 'a' ");
    IniFile().write("List", "Shown", true);

    EXPECT_EQ(IniFile().readString("List", "Title"), " 照片, 'a' ");
    EXPECT_THAT(readFile(path), HasText("Shown=1"));
    EXPECT_TRUE(isPrivate(path));
}

TEST(Secrets, ComeBackOnlyWithTheirKey)
{
    const QString sealed = SecretBox(scratchPath("key")).seal("口令");
    EXPECT_EQ(SecretBox(scratchPath("key")).unseal(sealed), "口令");
    EXPECT_TRUE(isPrivate(scratchPath("key")));
    EXPECT_THROW(SecretBox(scratchPath("other")).unseal(sealed), Error);
    EXPECT_THROW(SecretBox(scratchPath("key")).unseal("x"), Error);

    const QString hash = hashPassword("口令");
    EXPECT_TRUE(passwordMatches(hash, "口令"));
    EXPECT_FALSE(passwordMatches(hash, ""));
    EXPECT_FALSE(passwordMatches("", ""));

    EXPECT_EQ(DecPassWord(EncPassWord("口令 x")), "口令 x");
    EXPECT_EQ(EncPassWord("").size(), 10);
}

/// Waits until the turns have this many waiting.
void awaitWaiting(const Turns& turns, int count)
{
    while (turns.waiting() < count)
        std::this_thread::yield();
}

TEST(Turns, ComeInTheOrderOfArrival)
{
    Turns turns(1);
    std::mutex mutex;
    std::vector<int> order;
    std::vector<std::jthread> threads;
    {
        const Turns::Turn mine(&turns);
        for (int number = 0; number < 4; ++number) {
            threads.emplace_back([&, number] {
                const Turns::Turn turn(&turns);
                const std::lock_guard lock(mutex);
                order.push_back(number);
            });
            awaitWaiting(turns, number + 1);
        }
        EXPECT_EQ(turns.busy(), 1);
    }
    threads.clear();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(turns.busy(), 0);
}

TEST(Turns, AThreadThatStepsAsideLetsTheNextInAndComesBackWithoutWaiting)
{
    Turns turns(1);
    std::atomic<bool> otherWorked = false;
    std::atomic<bool> lateWorked = false;
    std::jthread other;
    std::jthread late;
    {
        const Turns::Turn mine(&turns);
        other = std::jthread([&] {
            const Turns::Turn turn(&turns);
            otherWorked = true;
        });
        awaitWaiting(turns, 1);
        {
            const StepAside aside;
            other.join(); // would never end if the place were still held
            EXPECT_TRUE(otherWorked);
        }
        // Back beyond the places while another holds one: a thread that waited for a lock never waits again with it.
        std::jthread holder;
        std::atomic<bool> holds = false;
        std::atomic<bool> release = false;
        holder = std::jthread([&] {
            const Turns::Turn turn(&turns);
            holds = true;
            while (!release)
                std::this_thread::yield();
        });
        {
            const StepAside aside;
            while (!holds)
                std::this_thread::yield();
        }
        EXPECT_EQ(turns.busy(), 2);
        // One that comes now waits until both have gone.
        late = std::jthread([&] {
            const Turns::Turn turn(&turns);
            lateWorked = true;
        });
        awaitWaiting(turns, 1);
        release = true;
        holder.join();
        EXPECT_FALSE(lateWorked);
    }
    late.join();
    EXPECT_TRUE(lateWorked);
    EXPECT_EQ(turns.busy(), 0);
}

TEST(Turns, AThreadThatWaitsForALockLeavesItsPlace)
{
    Turns turns(1);
    std::mutex mutex;
    std::atomic<bool> held = false;
    std::atomic<bool> release = false;
    std::atomic<bool> placed = false;
    std::atomic<bool> otherWorked = false;
    // Holds the lock without a place, as one that waits for the disk or the engine.
    std::jthread holder([&] {
        const std::lock_guard lock(mutex);
        held = true;
        while (!release)
            std::this_thread::yield();
    });
    while (!held)
        std::this_thread::yield();
    std::jthread waiter([&] {
        const Turns::Turn turn(&turns);
        placed = true;
        const auto lock = lockAside(mutex);
    });
    while (!placed)
        std::this_thread::yield();
    std::jthread other([&] {
        const Turns::Turn turn(&turns);
        otherWorked = true;
    });
    const QDeadlineTimer patience(10'000);
    while (!otherWorked && !patience.hasExpired())
        std::this_thread::yield();
    EXPECT_TRUE(otherWorked); // else the waiter kept the only place
    release = true;
    holder.join();
    waiter.join();
    other.join();
    EXPECT_EQ(turns.busy(), 0);
}

} // namespace
} // namespace orvane::test
