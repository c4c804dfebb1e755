// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <optional>

// What an error box showed before the test dismissed it with OK.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon;
    int buttons;
    bool applicationModal;
};

// Watches from inside the box's own loop, for as long as it lives: reads the first box that
// opens, then clicks OK.
class ErrorBoxWatcher {
public:
    ErrorBoxWatcher() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || seen_)
                return;
            seen_ = SeenBox{box->windowTitle(), box->text(), box->icon(),
                            static_cast<int>(box->buttons().size()),
                            box->windowModality() == Qt::ApplicationModal};
            box->button(QMessageBox::Ok)->click();
        });
        timer_.start(0);
    }
    const std::optional<SeenBox>& Seen() const { return seen_; }

private:
    QTimer timer_;
    std::optional<SeenBox> seen_;
};
