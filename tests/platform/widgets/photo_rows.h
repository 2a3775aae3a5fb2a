// A few rows with a field of every kind, and a window to show controls in.
#pragma once

#include "platform/dataset/client_dataset.h"
#include "platform/widgets/form.h"
#include "tests/support/ui.h"

namespace orvane::test {

inline RowPacket photoRows(int count, int firstId = 1)
{
    RowPacket packet{{{"ID", FieldType::Integer},
                      {"Title", FieldType::Text, 12},
                      {"Note", FieldType::Text},
                      {"Kind", FieldType::Text},
                      {"Taken", FieldType::DateTime},
                      {"Size", FieldType::Integer},
                      {"Default", FieldType::Boolean}}};
    const QDateTime taken(QDate(2005, 3, 7), QTime(14, 5, 9));
    for (qint64 id = firstId; id < firstId + count; ++id)
        packet.rows.append({id, "照片" + QString::number(id), {}, "P", taken, id * 1234567, id == 1});
    return packet;
}

class WidgetTest : public testing::Test {
protected:
    WidgetTest() { rows.open(photoRows(5)); }

    void showControls(const ui::Items& controls)
    {
        form.setLayout(ui::column(controls));
        show(form);
    }

    ScriptedUser user;
    ClientDataSet rows;
    Form form{"form", "窗口", {600, 400}};
};

} // namespace orvane::test
