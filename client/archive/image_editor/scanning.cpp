#include "client/archive/image_editor/scanning.h"

#include "client/core/common/progress.h"
#include "platform/base/error.h"
#include "platform/base/ini_file.h"
#include "platform/imaging/scanner.h"
#include "platform/widgets/busy_cursor.h"
#include "platform/widgets/form.h"
#include "platform/widgets/prompts.h"

#include <QListWidget>
#include <QProgressBar>

namespace orvane::client {
namespace {

const QString section = "Scanner";
const QString key = "Device";
const QString noScanner = "没有找到扫描仪，请检查扫描仪是否已连接并打开电源。";

class TFormSelectScanner : public Form {
public:
    explicit TFormSelectScanner(const QList<imaging::Scanner>& scanners, QWidget* parent)
        : Form("FormSelectScanner", "选择扫描仪", {420, 260}, parent)
        , lbScanners(ui::make<QListWidget>("lbScanners"))
    {
        const QString chosen = IniFile().readString(section, key);
        for (const imaging::Scanner& scanner : scanners) {
            auto* item = new QListWidgetItem(scanner.label, lbScanners);
            item->setData(Qt::UserRole, scanner.device);
            if (scanner.device == chosen || lbScanners->count() == 1)
                lbScanners->setCurrentItem(item);
        }
        connect(lbScanners, &QListWidget::itemDoubleClicked, this, &TFormSelectScanner::accept);
        setLayout(ui::column(
            {ui::label("Label1", "扫描仪："), ui::grow(lbScanners), ui::buttonRow({okButton(), cancelButton()})}));
    }

    QString device() const
    {
        return lbScanners->currentItem() ? lbScanners->currentItem()->data(Qt::UserRole).toString() : QString();
    }

private:
    QListWidget* const lbScanners;
};

} // namespace

void Selectscanner1Click(QWidget* parent)
{
    const QList<imaging::Scanner> scanners = [] {
        const BusyCursor busy;
        return imaging::findScanners();
    }();
    if (scanners.isEmpty())
        return prompts::warning(noScanner);
    TFormSelectScanner dialog(scanners, parent);
    if (!dialog.showModal() || dialog.device().isEmpty())
        return;
    IniFile settings;
    settings.write(section, key, dialog.device());
    settings.save();
}

std::optional<imaging::Image> scanImage()
{
    QString device = IniFile().readString(section, key);
    {
        const BusyCursor busy;
        const QList<imaging::Scanner> scanners = imaging::findScanners();
        if (scanners.isEmpty())
            throw Error(noScanner);
        if (std::ranges::find(scanners, device, &imaging::Scanner::device) == scanners.end())
            device = scanners.first().device; // the chosen one is gone
    }
    TFormProgress progress("正在扫描...");
    progress.Gauge1->setMaximum(100);
    return imaging::acquire(device, {}, [&](int percent) {
        progress.Gauge1->setValue(percent);
        return keepGoing();
    });
}

} // namespace orvane::client
