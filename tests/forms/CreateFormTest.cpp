// SPDX-License-Identifier: MIT
#include "forms/TApplication.h"
#include "forms/TForm.h"

#include <gtest/gtest.h>

namespace forms {
namespace {

// Declared ahead because the constructor reads the pointers below, which need the type's name
// first.
class TSeenForm;
TSeenForm* SeenForm = nullptr;
TSeenForm* SeenDuringConstruction = nullptr;

// Records where the form's reference pointed while the constructor ran.
class TSeenForm : public TForm
{
public:
    explicit TSeenForm(TComponent* Owner) : TForm(Owner) { SeenDuringConstruction = SeenForm; }
};

// Fails once its TForm base is built, so unwinding destroys that base before the error reaches the
// caller.
class TBrokenForm : public TForm
{
public:
    explicit TBrokenForm(TComponent* Owner) : TForm(Owner)
    {
        throw Exception("The window description cannot be read");
    }
};

TEST(CreateForm, SetsTheReferenceBeforeTheConstructorRuns)
{
    Application->CreateForm(SeenForm);
    // Checked first, as two null pointers would also pass the comparison below.
    ASSERT_NE(SeenForm, nullptr);
    EXPECT_EQ(SeenDuringConstruction, SeenForm);
    EXPECT_NE(Application->MainForm(), nullptr);
}

TEST(CreateForm, ResetsTheReferenceAndPassesTheErrorOnWhenTheConstructorFails)
{
    TBrokenForm* broken = nullptr;
    // Compared with itself afterwards, so the test holds whether or not an earlier test left a
    // main form.
    QWidget* mainForm = Application->MainForm();
    EXPECT_THROW(Application->CreateForm(broken), Exception);
    EXPECT_EQ(broken, nullptr);
    EXPECT_EQ(Application->MainForm(), mainForm);
}

} // namespace
} // namespace forms
