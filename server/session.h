// One link's peer, from its activation through its login to its end, with its database connection.
#pragma once

#include "database/procedures.h"
#include "platform/rpc/server.h"
#include "server/access.h"
#include "server/service.h"

#include <QDateTime>

namespace orvane::server {

class Session {
public:
    Session(Service& service, rpc::Peer peer);
    /// Closes the usage row of a login that is still open. The login itself may yet be resumed.
    ~Session();
    Q_DISABLE_COPY_MOVE(Session)

    void activate(const QString& classId, const QString& account, const QString& password);

    /// Gives the outputs of the procedure, whose `Token` lets a later link resume or join the login.
    db::Parameters UserLogin(const db::Parameters& parameters);
    /// Takes the login over from the link that had it.
    void resumeLogin(const QString& token);
    /// Shares the login, and leaves its usage row to the link that has it.
    void joinLogin(const QString& token);
    void UserLogOut();

    rpc::Servant::Standing standing() const;
    const Access& access() const { return access_; }
    /// Reads the user's level and rights again, and ends the login of a user who was deleted or no longer works here.
    /// Only when the rights change number has moved since they were last read, or the login has lapsed since.
    void renewRights();
    Service& service() { return service_; }

    /// Opened on demand, each time trying again.
    db::Connection& database();
    /// The archive of `database`, once that is open.
    const std::shared_ptr<const db::Archive>& archive() const { return archive_; }

    enum class FileUse { Read, Name, Append, Delete };
    /// Whether the user may use so a stored file that no row names. A login reads and names the files that it uploaded
    /// and those of the rows that it deleted or changed; it appends only to its uploads that no row has named, and
    /// deletes the file of a row that it changed only with the right to delete. Level 0 may do all.
    bool mayUseUnnamedFile(const QString& storedName, FileUse use) const;
    /// Counts the bytes that the login appends to its upload at `path`, within the bound of the uploads that no row
    /// names of its user, over all the user's logins.
    void countUpload(const QString& storedName, const QString& path, qint64 bytes);
    /// A row is to name the file: the login may use it meanwhile, and appends to it no more. Once the change has
    /// committed, the file is no longer the login's.
    void nameFile(const QString& storedName);
    /// The same for a file that the login is to place itself, as a replacement does.
    void claimFile(const QString& storedName);
    /// The rows that named these files are to be deleted or changed: once that has committed, the files are the
    /// login's.
    void freeFiles(const QStringList& storedNames, UnnamedFile how);
    /// Carries out, or drops, what `nameFile` and `freeFiles` left for the end of the transaction.
    void settleFiles(bool committed);
    void forgetFile(const QString& storedName);

    /// Keeps the memory of the answer until it has been sent.
    void holdAnswerMemory(rpc::ByteBudget::Share share) { answerMemory_.push_back(std::move(share)); }
    /// Builds an answer whose rows `build` counts with `countAnswer`. Beyond its first megabyte, an answer takes its
    /// share of the call budget before it grows. When the budget has no room, the answer is dropped, and built again
    /// once the room that it needs has come free, as a large call waits for it; meanwhile the link holds none of the
    /// budget, so that links that wait never wait for each other. Throws when the room does not come.
    template<typename Build>
    auto buildAnswer(const Build& build) -> decltype(build());
    void countAnswer(const Row& row);
    void answered();

    /// The token of the login, own or shared; empty before it.
    const QString& token() const { return token_; }

    /// Logs the text with the peer's address and user.
    void note(const QString& text) const;

private:
    /// Thrown by `countAnswer` when the budget has no room for the answer at once.
    struct AnswerOutgrown : std::exception {
        qint64 counted;
        explicit AnswerOutgrown(qint64 bytes)
            : counted(bytes)
        {
        }
        const char* what() const noexcept override { return "服务器正忙，请稍后再试。"; }
    };
    /// Drops the share of the answer that was dropped, and waits for room for one that has grown this far.
    void waitForAnswerRoom(qint64 counted);

    void connectDatabase();
    void actAs(const QString& token);
    void own(const QString& token);
    void endOwnLogin();
    void slowRefusal(const QString& text);
    void takePlace();

    Service& service_;
    const rpc::Peer peer_;
    Access access_;
    std::shared_ptr<const db::Archive> archive_;
    std::optional<db::Connection> connection_;
    QString ownToken_;                   ///< empty unless this link has a login of its own
    QString token_;                      ///< of the login, own or shared
    std::optional<qint64> rightsNumber_; ///< when the rights were last read
    std::optional<QDateTime> closed_;    ///< when the login's usage row closed, as it was then
    int refusals_ = 0;
    bool dismissed_ = false;
    std::unique_ptr<LinkCounter::Place> place_; ///< among the links that have logged in
    std::vector<rpc::ByteBudget::Share> answerMemory_;
    qint64 answerBytes_ = 0; ///< counted
    qint64 answerHeld_ = 0;  ///< of them, those that have their share
    struct PendingFile {
        QString name;
        std::optional<UnnamedFile> how; ///< none: the login lets go of the file
    };
    QList<PendingFile> pendingFiles_;
};

template<typename Build>
auto Session::buildAnswer(const Build& build) -> decltype(build())
{
    for (;;) {
        try {
            return build();
        } catch (const AnswerOutgrown& outgrown) {
            waitForAnswerRoom(outgrown.counted);
        }
    }
}

} // namespace orvane::server
