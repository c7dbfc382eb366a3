// The file-open dialogs of the two file imports.
#include "mavix/core/Logbook.h"
#include "mavix/core/StringTable.h"
#include "mavix/tools/FileImports.h"
#include "platform/base/FileIo.h"
#include "platform/ui/CommonDialogs.h"

#include <QApplication>

namespace {

enum : unsigned { IDS_FILE_NOT_FOUND = 62523 };

// 1 with the path when a file was chosen and exists; 0 when cancelled or missing.
int ChooseImportFile(std::string& path, const char* filter, const char* extension)
{
    platform::FileDialogOptions options;
    options.save = false;
    options.filter = filter;
    options.defaultExt = extension;
    options.initialName = std::string("*.") + extension;
    const std::optional<std::string> chosen =
        platform::runFileDialog(QApplication::activeWindow(), options);
    if (!chosen)
        return 0;
    if (!platform::fileExists(*chosen)) {
        theLogbook.Messages().ShowMessage(StringTable::Load(IDS_FILE_NOT_FOUND));
        return 0;
    }
    path = *chosen;
    return 1;
}

} // namespace

int CCitizenImport::ChooseFile(std::string& path)
{
    return ChooseImportFile(path, "Citizen Dateien (*.wgm)|*.wgm|", "wgm");
}

int CMaresImport::ChooseFile(std::string& path)
{
    return ChooseImportFile(path, "Guardian Text Export (*.txt)|*.txt|", "txt");
}
