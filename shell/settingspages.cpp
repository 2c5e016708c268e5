#include "shell/settingspages.h"

// The pages are not built yet; until then the records are used as read.
void ApplySettings(bool) {}
void ShowSettings(bool) {}
void ApplyDisplayPages() {}
void SyncStandardRules() {}
void ResetRulesToStandard() {}
