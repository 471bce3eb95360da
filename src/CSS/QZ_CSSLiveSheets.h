// The list of every style sheet that exists, through which a dying sheet leaves every cascade.
#pragma once

class CQZ_CSSStyleSheet;

// Both run under the list's own lock: sheets are made on workers while the UI thread deletes
// others. Unregistering makes every remaining sheet drop the dying one.
void QZ_RegisterLiveSheet(CQZ_CSSStyleSheet* sheet);
void QZ_UnregisterLiveSheet(CQZ_CSSStyleSheet* sheet);
