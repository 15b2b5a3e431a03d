#pragma once

// Field type numbers as the program tests them (ADO's DataTypeEnum).
namespace ado {
enum Tipo : int {
    adEmpty = 0,
    adSmallInt = 2,
    adInteger = 3,
    adSingle = 4,
    adDouble = 5,
    adCurrency = 6,
    adDate = 7,
    adBSTR = 8,
    adBoolean = 11,
    adVariant = 12,
    adTinyInt = 16,
    adBigInt = 20,
    adNumeric = 131,
    adDecimal = 14,
    adDBDate = 133,
    adDBTime = 134,
    adDBTimeStamp = 135,
    adChar = 129,
    adWChar = 130,
    adVarChar = 200,
    adLongVarChar = 201,
    adVarWChar = 202,
    adLongVarWChar = 203,
    adVarBinary = 204,
    adLongVarBinary = 205,
};

// Cursor and lock types, isolation and schema numbers callers pass.
enum Cursor : int { adOpenForwardOnly = 0, adOpenKeyset = 1, adOpenDynamic = 2, adOpenStatic = 3 };
enum Bloqueo : int { adLockReadOnly = 1, adLockPessimistic = 2, adLockOptimistic = 3 };
enum : int { adXactReadUncommitted = 256, adXactReadCommitted = 4096 };
enum : int { adSchemaColumns = 4 };
} // namespace ado
