// Results of the import filter's entry, as the converter reads them.
#ifndef QZ_IMPORTRESULT_H
#define QZ_IMPORTRESULT_H

enum EQZ_ImportResult {
    kQZ_ImportDone = 0,
    kQZ_ImportCannotOpen = 1,
    kQZ_ImportCannotRead = 2,
    kQZ_ImportCannotWrite = 4,
    kQZ_ImportOutOfMemory = 8,
    kQZ_ImportInvalid = 9,
    kQZ_ImportStopped = 12
};

#endif
