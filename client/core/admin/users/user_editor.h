// The editor of user records, and the deletion of a user that it shares with the user manager.
#pragma once

#include "platform/widgets/editors.h"
#include "platform/widgets/form.h"

namespace orvane::client {

/// After its checks and a question, deletes the current row of a list of users as a pending edit.
bool deleteCurrentUser(ClientDataSet& users);

class TFormUserMana : public Form {
public:
    /// Edits the users of these keys. New users join `presetGroup`, which is one of `groups` or empty.
    TFormUserMana(const QVariantList& staffIds, const QStringList& groups, QString presetGroup);
    ~TFormUserMana() override;

    void BtnNewClick();

private:
    QLayout* editors();
    QLayout* passwordRow(const QString& editName, const QString& buttonName, const QString& hint,
                         const QString& column);
    void fillDepartments();
    void fillNewUser();
    void showUser();
    void checkLoginName();
    void changePassword(const QString& column, const QString& success);
    void FormClose() override;

    ClientDataSet& users_;
    QString presetGroup_;

    DataEdit* dbedUserName = new DataEdit("dbedUserName", {users_, "UserName"});
    DataEdit* dbedLoginName = new DataEdit("dbedLoginName", {users_, "LoginName"});
    DataComboBox* dbcbGrpCode = new DataComboBox("dbcbGrpCode", {users_, "GrpCode"});
    DataComboBox* dbcbDepartment = new DataComboBox("dbcbDepartment", {users_, "DepartmentID"});
    QLabel* lbCont = ui::label("lbCont");
    QPushButton* BtnDelete = ui::button(
        "BtnDelete", "删除[&D]", [this] { deleteCurrentUser(users_); }, "list-remove");
    QWidget* Panel1 = nullptr;
};

} // namespace orvane::client
