// SPDX-License-Identifier: MIT
#include "ErrorBox.h"

#include "ApplicationText.h"
#include "Exception.h"

#include <QMessageBox>

namespace forms {

// Shows errors in a modal box; ShowCurrentException rethrows the exception being handled to learn
// its type, then passes its text to ShowErrorBox.
void ShowErrorBox(const QString& Title, const std::string& Message, QWidget* Parent)
{
    QMessageBox box(QMessageBox::Critical, Title, QString::fromStdString(WithFullStop(Message)),
                    QMessageBox::Ok, Parent);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void ShowCurrentException(const QString& Title, QWidget* Parent)
{
    try {
        // With no exception in flight this ends in std::terminate. EAbort is caught first because
        // it is a std::exception too.
        throw;
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        ShowErrorBox(Title, e.what(), Parent);
    } catch (...) {
        ShowErrorBox(Title, "An unexpected error occurred", Parent);
    }
}

} // namespace forms
