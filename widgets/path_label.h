#pragma once

#include <QLabel>
#include <QString>

class QFontMetrics;

namespace vantrel {

// A file's path as the label under the picture selector shows it: whole
// when it fits; otherwise the folders are shortened in the middle with "…",
// so the file's own name stays whole (and is shortened in its middle only
// when even it alone does not fit). The whole path is kept, for the
// tooltip and screen readers, and the label shortens it again at every
// width.
class PathLabel : public QLabel {
    Q_OBJECT
public:
    explicit PathLabel(QWidget* parent = nullptr);

    void set_path(const QString& path);
    const QString& path() const { return path_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void show_path();

    QString path_;
};

// `path` shortened to fit `width` pixels in `metrics` as PathLabel shows it.
QString shortened_path(const QString& path, const QFontMetrics& metrics, int width);

}  // namespace vantrel
