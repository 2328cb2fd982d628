/* What a receipt-recognition service for Fendrix Expense needs, and nothing else.
 *
 * A service is a shared library named "FDXService.DLL" in the program's plug-in folder
 * (lib/fendrix-expense/ beside the program's library folder, or beside the executable in a
 * build tree). It exports two C symbols:
 *
 *   FDX_SERVICE_EXPORT const FdxVersionInfo VS_VERSION_INFO = {
 *       FDX_VERSION_SIGNATURE, major, minor, build, revision };
 *   FDX_SERVICE_EXPORT void* SyncLoop(void* context);
 *
 * (in C++ both need extern "C" in front: a const object has no external name otherwise).
 * The program loads the service only when the four numbers equal its own, then runs
 * SyncLoop on a thread of its own with a pointer to an FdxSyncContext that lives until the
 * process ends. The thread is never joined: the process may end while SyncLoop runs.
 *
 * Expenses that wait for recognition have bit FDX_FLAG_RECOGNITION_PENDING set in their
 * record and a value named by their id in registry form ("{XXXXXXXX-XXXX-...}") under the
 * settings subkey "Sync"; the service sends its result through applyRecognitionResult and
 * removes the value itself.
 *
 * Every callback may be called from the service's own thread; the program carries out the
 * work on its user-interface thread and returns when it is done. While the program closes,
 * callbacks return FDX_E_FAIL at once.
 */
#ifndef FDX_SERVICE_H
#define FDX_SERVICE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define FDX_SERVICE_EXPORT __attribute__((visibility("default")))

/* Zero or positive is success, negative is failure. */
typedef int32_t FdxResult;
#define FDX_S_OK ((FdxResult)0)
#define FDX_E_FAIL ((FdxResult)0x80004005u)

/* The version block: the signature, then the four numbers the program compares. */
#define FDX_VERSION_SIGNATURE 0xFEEF04BDu
typedef struct FdxVersionInfo {
    uint32_t signature;
    uint16_t major;
    uint16_t minor;
    uint16_t build;
    uint16_t revision;
} FdxVersionInfo;

/* A GUID in the platform's binary layout: u32, u16, u16 little-endian, then 8 bytes. */
typedef struct FdxExpenseId {
    uint32_t data1;
    uint16_t data2;
    uint16_t data3;
    uint8_t data4[8];
} FdxExpenseId;

/* Bit 0 of the flags: the receipt waits for recognition. */
#define FDX_FLAG_RECOGNITION_PENDING 0x1u

/* One expense, the 872-byte little-endian header of its record file. Texts are UTF-16,
 * NUL-terminated inside their arrays. The receipt's JPEG bytes follow the header in the
 * record file "<id in registry form>.xp2" of the data folder; receiptLength counts them. */
typedef struct FdxExpenseRecord {
    uint8_t magic[8];
    uint32_t headerSize;
    FdxExpenseId id;
    uint32_t serviceNumber;
    uint32_t flags;
    int32_t amountWhole;
    int32_t amountHundredths;
    uint32_t reserved1;
    uint32_t reserved2;
    uint16_t date[8]; /* year, month, day of week, day, hour, minute, second, millisecond */
    uint16_t vendor[50];
    uint16_t field1[50];
    uint16_t field2[50];
    uint16_t description[250];
    uint32_t receiptLength;
} FdxExpenseRecord;

/* The collection's record with that id, or FDX_E_FAIL. The record belongs to the program
 * and may change or go once the call has returned: copy what is needed. */
typedef FdxResult (*FdxFindRecordById)(const FdxExpenseId* id, FdxExpenseRecord** record);

/* Applies a tagged result text (8-bit, NUL-terminated) to the expense with that id:
 * <ExpenseID>, <ExpenseDate>, <ExpenseAmount>, <ExpenseVendor>, <ExpenseCategory>,
 * <ExpenseType>, <ExpenseDescription>, in that order, each with its closing tag. The other
 * arguments are the context's words 0, 6, 7 and 1, passed back as they were given. */
typedef FdxResult (*FdxApplyRecognitionResult)(const FdxExpenseId* id, uint32_t unused, void* expenseList, void* listView,
    void* toolbar, void* listViewManager, const char* result);

/* The record at that index of the collection, or null past its end. */
typedef FdxExpenseRecord* (*FdxRecordAtIndex)(uint32_t index);

/* Appends a copy of the record to the collection (not written to disk). */
typedef FdxResult (*FdxAppendRecordCopy)(const FdxExpenseRecord* record);

/* Twelve pointer-sized words, in this order. The words marked opaque are handles the
 * service passes back and never uses. */
typedef struct FdxSyncContext {
    void* expenseList; /* 0: opaque */
    void* listViewManager; /* 1: opaque */
    void* mainWindow; /* 2: opaque */
    void* syncLock; /* 3: a pthread_mutex_t the service may hold around its own work */
    uintptr_t reserved; /* 4: 0 */
    void* expenseCollection; /* 5: opaque */
    void* listView; /* 6: opaque */
    void* toolbar; /* 7: opaque */
    FdxFindRecordById findRecordById; /* 8 */
    FdxApplyRecognitionResult applyRecognitionResult; /* 9 */
    FdxRecordAtIndex recordAtIndex; /* 10 */
    FdxAppendRecordCopy appendRecordCopy; /* 11 */
} FdxSyncContext;

/* The thread entry point; its argument is an FdxSyncContext*, its result is not read. */
typedef void* (*FdxSyncLoop)(void* context);

#ifdef __cplusplus
}

static_assert(sizeof(FdxVersionInfo) == 12);
static_assert(sizeof(FdxExpenseId) == 16);
static_assert(sizeof(FdxExpenseRecord) == 872);
static_assert(sizeof(FdxSyncContext) == 12 * sizeof(void*));
#endif

#endif
