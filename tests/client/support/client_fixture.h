// The whole client against the real server: the login dialog, the data module and the main window with all commands.
//
//     class Statistics : public ClientTest {};
//
//     TEST_F(Statistics, CountsByClass)
//     {
//         addRecord({{"Title", "长城"}});
//         logIn();
//         user.onDialog("FormStatic", [](QWidget& dialog) { ... });
//         click(main(), "BtnStatic");
//     }
#pragma once

#include "tests/client/support/test_client.h"
#include "tests/support/test_server.h"

#include <QTimer>

namespace orvane::test {

/// The classes of every test archive, in place of those that a new archive has.
inline const QString landscapeNode = "风景(01)";
inline const QString lakeNode = "湖泊(01.02)";
inline const QString peopleNode = "人物(02)";

class ClientTest : public testing::Test {
protected:
    explicit ClientTest(db::Engine engine = db::Engine::SQLite);

    /// Starts the client, logs in as "admin" through the dialog, and shows the main window with empty lists. A client
    /// that is running is ended first, without its exit command. `address` is for a `TestRelay`.
    void logIn(const QString& address = {});
    /// The same as a new user with these rights. Gives the user's key.
    qint64 logInAs(const TestUser& account, const QString& address = {});
    /// Chooses the item of the main menu and runs `work` in the modal window of that name. Then `closer` closes the
    /// window, unless `work` did.
    void inDialog(const QString& item, const QString& window, const QString& closer,
                  const std::function<void(QWidget&)>& work);
    /// Answers the exit question with Yes.
    void exitClient();

    client::TFormMain& main() const { return client_->main(); }

    /// Selects the first node with that text; a class is found under the archive store.
    void selectNode(const QString& text);
    /// Lists every record, as a search without criteria does.
    void listAllRecords();
    /// What the record list holds in a field, shown in the grid or not.
    QStringList listed(const QString& field = "Title") const;
    /// Presses the cancel button of the progress window as soon as the condition holds.
    void cancelWhen(const std::function<bool()>& condition);
    /// Selects these rows of the record grid, counted from 0, with the mouse. The last becomes the current one.
    void selectRecords(const QList<int>& positions);

    // These write to the database, past the client, and give the new key. `columns` are those of the table.

    /// An archived photo record of class "01". The n-th is titled "照片n", with serial number n and query number
    /// "01-0000n".
    qint64 addRecord(const QVariantMap& columns = {});
    void addRecords(int count, const QVariantMap& columns = {});
    /// Stores the file and names it in a new attachment row: the record's default one when it is the first.
    /// Gives the stored name.
    QString addAttachment(qint64 record, const QByteArray& content, const QString& extension = "jpg",
                          const QVariantMap& columns = {});
    /// A photo volume.
    qint64 addVolume(const QString& number, const QVariantMap& columns = {});
    /// Its year is the first four characters of its number.
    qint64 addGroup(const QString& number, const QVariantMap& columns = {});
    /// A photo class.
    void addClass(const QString& code, const QString& name);
    qint64 statusKey(const QString& name = client::ArchivedStatus);

    ScriptedUser user;
    TestServer server;

private:
    std::optional<TestClient> client_;
    QTimer canceller_;
    int recordsAdded_ = 0;
    int filesAdded_ = 0;
};

} // namespace orvane::test
