#pragma once
// Template 195: a text searched in one text field of every dive and replaced there.

#include "mavix/tools/SearchReplace.h"
#include "platform/ui/Dialog.h"

#include <string>

class CSearchReplaceDlg : public platform::Dialog {
public:
    explicit CSearchReplaceDlg(QWidget* parent = nullptr);

    // The field text with its first occurrence of the old text replaced by the new one.
    std::string ReplaceInText(const std::string& text) const;

    std::string m_oldText;
    std::string m_newText;
    int m_field = 0;  // 0 place, 1 site, 2 partners, 3 notes, 4 suit model

protected:
    bool initDialog() override;
    void exchange(platform::DataExchange& dx) override;

private:
    // "&Cherche": lists the dives whose field holds the old text.
    void OnSearch();
    // "&Remplacer": replaces it in those dives (as last searched).
    void OnReplace();
};
