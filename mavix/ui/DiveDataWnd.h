#pragma once
// The dive data window (template 153, "Données plongée"): a small modeless window on top
// of the others with the main fields of the current dive. The profile window opens it and
// hears when the user closes it with its close box.

#include "mavix/core/DiveFields.h"
#include "platform/ui/Dialog.h"

#include <functional>

class CMavixView;

class CDiveDataWnd : public platform::Dialog {
public:
    explicit CDiveDataWnd(CMavixView* view, QWidget* parent = nullptr);
    ~CDiveDataWnd() override;

    // Creates the window modeless at its stored place.
    bool Create();
    // Shows the fields of the current dive again.
    void ShowFields();
    void SetUnitLabels();

    CDiveFields m_fields;
    CMavixView* m_view;
    // Called when the user closes the window with its close box; the owner destroys it.
    std::function<void()> m_closed;

protected:
    bool initDialog() override;
    void exchange(platform::DataExchange& dx) override;
    // Escape does not close the window.
    void cancelPressed() override {}
    void okPressed() override {}
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_created = false;
};
