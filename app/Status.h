#pragma once

#include <QDialog>
#include <memory>

#include "PrinterStateCheck.h"
#include "Results.h"

namespace Ui {
class TForm4;
}

// The incorrect-state dialog: asks the printer by itself and lists why it may not be tested.
class TForm4 : public QDialog, private StateProblemsControls {
    Q_OBJECT
  public:
    explicit TForm4(QWidget* parent = nullptr);
    ~TForm4() override;

    Ui::TForm4* ui() const { return ui_.get(); }

    // Shows the dialog modally; when it is closed the application ends.
    void ShowAndEndApplication();

  public slots:
    void FormActivate();
    void Button1Click();

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void listProblem(const std::string& line) override;

    std::unique_ptr<Ui::TForm4> ui_;
    ResultState results_;
    bool openedQueriesDone_ = false;  // FormActivate has run for this opening
};
