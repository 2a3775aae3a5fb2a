// The small dialogs of the user manager.
#pragma once

#include "platform/widgets/form.h"
#include "platform/widgets/grid_column.h"

namespace orvane::client {

/// Asks for the name of a user group.
class TFormStaffGrpEdit : public Form {
public:
    explicit TFormStaffGrpEdit(const QString& name = {});

    /// Runs the dialog and gives the trimmed name; empty when it is cancelled.
    QString ask();

private:
    QLineEdit* edGrpCode;
};

/// Lists the holders of a rights group, which `ClientDS5` holds.
class TFormUserManaShwMem : public Form {
public:
    TFormUserManaShwMem(const QString& rightsGroup, const GridColumns& columns);
};

} // namespace orvane::client
