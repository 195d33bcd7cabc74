#pragma once

#include <QObject>
#include <functional>
#include <string>
#include <vector>

class QMimeData;
class QWidget;

namespace vantrel {

// The local files among what is dragged, in the order given; links to
// anything else (web addresses, remote shares) are left out.
std::vector<std::string> dropped_files(const QMimeData* data);

// Lets files be dropped on a widget (and on its children, which hand drops
// up to it): a drag that carries local files is accepted, and their paths
// go to `on_drop` when they are dropped.
class PictureDrops : public QObject {
    Q_OBJECT
public:
    PictureDrops(QWidget* target, std::function<void(std::vector<std::string>)> on_drop);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(std::vector<std::string>)> on_drop_;
};

}  // namespace vantrel
