#pragma once

// Sets the C runtime locale of every category to "japanese" (code page 932), as both programs do
// first. Natively, where that locale does not exist, UTF-8 stands in for it.
void SetProgramLocale();
