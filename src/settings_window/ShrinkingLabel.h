#pragma once

#include <QLabel>

// One line of text that, when its width is short, first shrinks its font down to `minimumScale` of
// the size and only then cuts the end off with an ellipsis.
class ShrinkingLabel : public QLabel {
    Q_OBJECT
public:
    ShrinkingLabel(const QString& text, const QFont& font, double minimumScale, QWidget* parent = nullptr);

    QString fullText() const { return fullText_; }
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit();

    QString fullText_;
    QFont naturalFont_;
    double minimumScale_;
};
