#include "shell/objectproperties.h"

#include "objects/group.h"
#include "ui/grouppage.h"

int EditObjectProperties(CObject* object, CWnd* parent, int editMode) {
    if (auto* group = dynamic_cast<CGroup*>(object)) {
        CGroupSheet sheet(parent, group, editMode);
        return static_cast<int>(sheet.DoModal());
    }
    return -1;
}
