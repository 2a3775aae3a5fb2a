// The entry point of every test program: an application without a display, and a new home for each test.

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <optional>

namespace {

class FreshHome : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { qputenv("ORVANE_HOME", home_.emplace().path().toUtf8()); }
    void OnTestEnd(const testing::TestInfo&) override { home_.reset(); }

    std::optional<QTemporaryDir> home_;
};

/// The display has the screen that ORVANE_TEST_SCREEN names ("1366x768"), or the platform's own. At a
/// QT_SCALE_FACTOR above 1 that screen has as many more pixels, so that windows keep the same room.
QByteArray platformFor(const QTemporaryDir& folder)
{
    const QList<QByteArray> size = qgetenv("ORVANE_TEST_SCREEN").split('x');
    if (size.size() != 2)
        return "offscreen";
    const double scale = qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qgetenv("QT_SCALE_FACTOR").toDouble() : 1;
    const QString config = folder.filePath("screen.json");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return "offscreen";
    file.write(QString(R"({"screens": [{"name": "Screen", "x": 0, "y": 0, "width": %1, "height": %2}]})")
                   .arg(qRound(size[0].toInt() * scale))
                   .arg(qRound(size[1].toInt() * scale))
                   .toUtf8());
    return "offscreen:configfile=" + QFile::encodeName(config);
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    qputenv("LC_ALL", "C.UTF-8");
    const QTemporaryDir screenFolder;
    qputenv("QT_QPA_PLATFORM", platformFor(screenFolder));
    const QApplication application(argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshHome);
    return RUN_ALL_TESTS();
}
