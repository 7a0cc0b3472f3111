-- The database of a new program folder.
-- Keys are INTEGER PRIMARY KEY AUTOINCREMENT (a key is never given twice); dates are text
-- "YYYY-MM-DD HH:MM:SS", always with the time; Yes/No columns hold -1/0; amounts are REAL; texts the
-- office compares without case are COLLATE NOCASE; numeric columns DEFAULT 0 unless said otherwise.

-- ==== Settings and business details ====

-- The business settings, one row per named setting; the program finds a row only by Value_Desc and
-- never inserts or deletes one, so every setting ships here. Each setting uses one value column:
-- Value_IntValue holds 16-bit values, Value_LngValue 32-bit ones.
CREATE TABLE TblValue (
    Value_Code INTEGER PRIMARY KEY AUTOINCREMENT,
    Value_Desc TEXT COLLATE NOCASE,
    Value_IntValue INTEGER DEFAULT 0,
    Value_LngValue INTEGER DEFAULT 0,
    Value_SngValue REAL DEFAULT 0,
    Value_StrValue TEXT DEFAULT ''
);
CREATE UNIQUE INDEX TblValue_Desc ON TblValue (Value_Desc);

INSERT INTO TblValue (Value_Desc, Value_SngValue) VALUES ('VAT', 18);
INSERT INTO TblValue (Value_Desc, Value_LngValue) VALUES ('VATMinReport', 0);
INSERT INTO TblValue (Value_Desc, Value_SngValue) VALUES ('IRSPercent', 0);
INSERT INTO TblValue (Value_Desc, Value_IntValue) VALUES ('WordsPerPage', 250);
INSERT INTO TblValue (Value_Desc, Value_LngValue) VALUES ('CharsPerSheet', 16000);
INSERT INTO TblValue (Value_Desc, Value_LngValue) VALUES ('MinInvoice', 1);
INSERT INTO TblValue (Value_Desc, Value_LngValue) VALUES ('MinInvoiceDeal', 1);
INSERT INTO TblValue (Value_Desc, Value_LngValue) VALUES ('MinInvoiceRec', 1);
INSERT INTO TblValue (Value_Desc, Value_LngValue) VALUES ('MinOffer', 1);
INSERT INTO TblValue (Value_Desc, Value_LngValue) VALUES ('MinWork', 1);
INSERT INTO TblValue (Value_Desc, Value_StrValue) VALUES ('InvoiceComment', '');
INSERT INTO TblValue (Value_Desc, Value_StrValue) VALUES ('ReceiptComment', '');
INSERT INTO TblValue (Value_Desc, Value_StrValue) VALUES ('OfferComment', '');
INSERT INTO TblValue (Value_Desc, Value_IntValue, Value_StrValue) VALUES ('Backup', 0, '');
INSERT INTO TblValue (Value_Desc, Value_IntValue, Value_LngValue) VALUES ('ArchiveWorks', 0, 365);
INSERT INTO TblValue (Value_Desc, Value_IntValue, Value_LngValue) VALUES ('ArchiveInvoices', 0, 365);
INSERT INTO TblValue (Value_Desc, Value_LngValue) VALUES ('ClosedWorkNoInvoiceDays', 30);
INSERT INTO TblValue (Value_Desc, Value_IntValue) VALUES ('DisplayExpiredInvoice', 0);

-- The business's own details; readers take the row with the highest Setup_Code.
CREATE TABLE TblSetup (
    Setup_Code INTEGER PRIMARY KEY AUTOINCREMENT,
    Setup_Name TEXT COLLATE NOCASE DEFAULT '',
    Setup_EngName TEXT COLLATE NOCASE DEFAULT '',
    Setup_BusinessType TEXT DEFAULT '',
    Setup_BusinessNumber TEXT DEFAULT '',
    Setup_CompanyID TEXT DEFAULT '',
    Setup_DeductionID TEXT DEFAULT '',
    Setup_Title TEXT DEFAULT '',
    Setup_EngTitle TEXT DEFAULT '',
    Setup_Logo TEXT DEFAULT '',
    Setup_Address TEXT DEFAULT '',
    Setup_EngAddress TEXT DEFAULT '',
    Setup_Phone TEXT DEFAULT '',
    Setup_Fax TEXT DEFAULT '',
    Setup_Mobile TEXT DEFAULT '',
    Setup_Email TEXT DEFAULT '',
    Setup_HomePage TEXT DEFAULT ''
);

-- The first numbers lock once documents of their kind exist. Only the columns the lock checks read
-- are made here; the document and works subsystems complete these tables.
CREATE TABLE TblInvoice (
    Invoice_Code INTEGER PRIMARY KEY AUTOINCREMENT,
    Invoice_Printed INTEGER DEFAULT 0
);
CREATE TABLE TblInvoiceDeal (
    Invoice_Code INTEGER PRIMARY KEY AUTOINCREMENT,
    Invoice_Printed INTEGER DEFAULT 0
);
CREATE TABLE TblInvoiceRec (
    Invoice_Code INTEGER PRIMARY KEY AUTOINCREMENT,
    Invoice_Printed INTEGER DEFAULT 0
);
-- Works and quotes: a quote is a row whose Work_IsOffer is Yes. Work_Num is the number users see,
-- unique among works (quotes are numbered apart). The seven units are priced twice: translation, and
-- editing in the columns ending in "_Edit".
CREATE TABLE TblWork (
    Work_Code INTEGER PRIMARY KEY AUTOINCREMENT,
    Work_Num INTEGER DEFAULT 0,
    Work_IsOffer INTEGER DEFAULT 0 CHECK (Work_IsOffer IN (-1, 0)),
    Work_OfferCode INTEGER DEFAULT 0,
    Work_Desc TEXT COLLATE NOCASE,
    Work_CustomerCode INTEGER DEFAULT 0,
    Work_IssueDate TEXT,
    Work_DueDate TEXT,
    Work_StatusCode INTEGER DEFAULT 0,
    Work_CurrencyCode INTEGER DEFAULT 0,
    Work_TariffCode INTEGER DEFAULT 0,
    Work_IncludesVAT INTEGER DEFAULT 0 CHECK (Work_IncludesVAT IN (-1, 0)),
    Work_HoursCount REAL DEFAULT 0,
    Work_CostPerHour REAL DEFAULT 0,
    Work_WordsCount REAL DEFAULT 0,
    Work_CostPerWord REAL DEFAULT 0,
    Work_PagesCount REAL DEFAULT 0,
    Work_CostPerPage REAL DEFAULT 0,
    Work_SheetsCount REAL DEFAULT 0,
    Work_CostPerSheet REAL DEFAULT 0,
    Work_CharsCount REAL DEFAULT 0,
    Work_CostPerChar REAL DEFAULT 0,
    Work_DaysCount REAL DEFAULT 0,
    Work_CostPerDay REAL DEFAULT 0,
    Work_MiscCount REAL DEFAULT 0,
    Work_CostPerMisc REAL DEFAULT 0,
    Work_HoursCount_Edit REAL DEFAULT 0,
    Work_CostPerHour_Edit REAL DEFAULT 0,
    Work_WordsCount_Edit REAL DEFAULT 0,
    Work_CostPerWord_Edit REAL DEFAULT 0,
    Work_PagesCount_Edit REAL DEFAULT 0,
    Work_CostPerPage_Edit REAL DEFAULT 0,
    Work_SheetsCount_Edit REAL DEFAULT 0,
    Work_CostPerSheet_Edit REAL DEFAULT 0,
    Work_CharsCount_Edit REAL DEFAULT 0,
    Work_CostPerChar_Edit REAL DEFAULT 0,
    Work_DaysCount_Edit REAL DEFAULT 0,
    Work_CostPerDay_Edit REAL DEFAULT 0,
    Work_MiscCount_Edit REAL DEFAULT 0,
    Work_CostPerMisc_Edit REAL DEFAULT 0,
    Work_MiscTitle TEXT,
    Work_MinPayment REAL DEFAULT 0,
    Work_ExtraSum_Cost REAL DEFAULT 0,
    Work_ExtraSum_Desc TEXT,
    Work_CalculatedCost REAL DEFAULT 0,
    Work_FinalCost REAL DEFAULT 0,
    Work_Comment TEXT,
    Work_VATValue REAL DEFAULT 0,
    Work_CurrencyValue REAL DEFAULT 0,
    Work_Archived INTEGER DEFAULT 0 CHECK (Work_Archived IN (-1, 0)), -- NULL counts as not archived
    Work_OrderNum TEXT                          -- only quotes carry it into their works
);
CREATE INDEX IX_Work_Num ON TblWork (Work_IsOffer, Work_Num);
CREATE INDEX IX_Work_Status ON TblWork (Work_StatusCode);


-- ==== Customers, contacts, price lists and reference tables ====

CREATE TABLE TblCustomer (
    Customer_Code INTEGER PRIMARY KEY AUTOINCREMENT,
    Customer_Name TEXT COLLATE NOCASE,
    Customer_Status INTEGER DEFAULT 0,          -- 0 active, 1 inactive, 2 potential
    Customer_Address TEXT,
    Customer_Address2 TEXT,
    Customer_Phone TEXT,
    Customer_Fax TEXT,
    Customer_Shotef INTEGER DEFAULT 0,          -- payment terms: days after the end of the month
    Customer_Comment TEXT,
    Customer_CurrencyCode INTEGER DEFAULT 1,    -- the home currency unless another is chosen
    Customer_Template TEXT,
    Customer_IsAbroad INTEGER DEFAULT 0,
    Customer_BusinessID TEXT,
    Customer_OpenWorks INTEGER DEFAULT 0,
    Customer_DueInvoices INTEGER DEFAULT 0,
    Customer_CostPerWord REAL DEFAULT 0,
    Customer_CostPerHour REAL DEFAULT 0,
    Customer_CostPerPage REAL DEFAULT 0,
    Customer_CostPerSheet REAL DEFAULT 0,
    Customer_CostPerChar REAL DEFAULT 0,
    Customer_CostPerWord_Edit REAL DEFAULT 0,
    Customer_CostPerHour_Edit REAL DEFAULT 0,
    Customer_CostPerPage_Edit REAL DEFAULT 0,
    Customer_CostPerSheet_Edit REAL DEFAULT 0,
    Customer_CostPerChar_Edit REAL DEFAULT 0,
    Customer_MinPayment REAL DEFAULT 0
);
CREATE INDEX IX_Customer_Name ON TblCustomer (Customer_Name);
CREATE INDEX IX_Customer_Status ON TblCustomer (Customer_Status, Customer_Name);

CREATE TABLE TblContact (
    Contact_Code INTEGER PRIMARY KEY AUTOINCREMENT,
    Contact_Name TEXT COLLATE NOCASE,
    Contact_Address TEXT,
    Contact_Address2 TEXT,
    Contact_Phone TEXT,                         -- wide enough for a customer's 20-character phone
    Contact_Mobile TEXT,
    Contact_Email TEXT,
    Contact_Position TEXT,
    Contact_Comment TEXT,
    Contact_CustomerCode INTEGER DEFAULT 0
);
CREATE INDEX IX_Contact_Customer ON TblContact (Contact_CustomerCode, Contact_Name);

CREATE TABLE TblTariff (
    Tariff_Code INTEGER PRIMARY KEY AUTOINCREMENT,
    Tariff_Name TEXT COLLATE NOCASE,
    Tariff_CustomerCode INTEGER DEFAULT 0,      -- 0 while its customer is being created
    Tariff_CostPerDay REAL DEFAULT 0,
    Tariff_CostPerHour REAL DEFAULT 0,
    Tariff_CostPerPage REAL DEFAULT 0,
    Tariff_CostPerWord REAL DEFAULT 0,
    Tariff_CostPerSheet REAL DEFAULT 0,
    Tariff_CostPerChar REAL DEFAULT 0,
    Tariff_CostPerMisc REAL DEFAULT 0,
    Tariff_CostPerDay_Edit REAL DEFAULT 0,
    Tariff_CostPerHour_Edit REAL DEFAULT 0,
    Tariff_CostPerPage_Edit REAL DEFAULT 0,
    Tariff_CostPerWord_Edit REAL DEFAULT 0,
    Tariff_CostPerSheet_Edit REAL DEFAULT 0,
    Tariff_CostPerChar_Edit REAL DEFAULT 0,
    Tariff_CostPerMisc_Edit REAL DEFAULT 0,
    Tariff_MiscTitle TEXT,
    Tariff_MinPayment REAL DEFAULT 0
);
CREATE INDEX IX_Tariff_Customer ON TblTariff (Tariff_CustomerCode, Tariff_Name);

CREATE TABLE TblBank (
    Bank_Code INTEGER PRIMARY KEY AUTOINCREMENT,
    Bank_Num TEXT,
    Bank_Name TEXT COLLATE NOCASE,
    Bank_CanEdit INTEGER DEFAULT 1              -- 0: a built-in bank, neither edited nor deleted
);
INSERT INTO TblBank (Bank_Num, Bank_Name, Bank_CanEdit) VALUES
    ('4', 'בנק יהב', 0),
    ('9', 'בנק הדואר', 0),
    ('10', 'בנק לאומי', 0),
    ('11', 'בנק דיסקונט', 0),
    ('12', 'בנק הפועלים', 0),
    ('13', 'בנק אגוד', 0),
    ('14', 'בנק אוצר החייל', 0),
    ('17', 'בנק מרכנתיל דיסקונט', 0),
    ('20', 'בנק מזרחי טפחות', 0),
    ('31', 'הבנק הבינלאומי הראשון', 0),
    ('46', 'בנק מסד', 0),
    ('52', 'בנק פועלי אגודת ישראל', 0),
    ('54', 'בנק ירושלים', 0);

CREATE TABLE TblCurrency (
    Currency_Code INTEGER PRIMARY KEY AUTOINCREMENT,
    Currency_Name TEXT COLLATE NOCASE,
    Currency_EngName TEXT,
    Currency_ToShekel REAL DEFAULT 0,
    Currency_CanEdit INTEGER DEFAULT 1
);
-- Code 1 is the home currency.
INSERT INTO TblCurrency (Currency_Code, Currency_Name, Currency_EngName, Currency_ToShekel, Currency_CanEdit)
    VALUES (1, 'ש"ח', 'ILS', 1, 0);

CREATE TABLE TblExpenseType (
    ExpenseType_Code INTEGER PRIMARY KEY AUTOINCREMENT,
    ExpenseType_Desc TEXT COLLATE NOCASE,
    ExpenseType_VATPercent REAL DEFAULT 0,
    ExpenseType_IsProperty INTEGER DEFAULT 0
);
-- Codes 0 and 1 are reserved: 0 for expenses made from subcontractor works, 1 for an expense saved
-- without a chosen type.
INSERT INTO TblExpenseType (ExpenseType_Code, ExpenseType_Desc, ExpenseType_VATPercent, ExpenseType_IsProperty)
    VALUES (0, 'קבלני משנה', 100, 0), (1, 'כללי', 100, 0);

-- The three status tables have the same columns. Status_Default: 1 the status of a new item, 2 the
-- status an item gets when the system closes it. "מבוטל" and, for invoices, "לא שולם" are fixed names.
CREATE TABLE TblWorkStatus (
    Status_Code INTEGER PRIMARY KEY AUTOINCREMENT,
    Status_Name TEXT COLLATE NOCASE,
    Status_IsOpen INTEGER DEFAULT 0,
    Status_Default INTEGER DEFAULT 0
);
INSERT INTO TblWorkStatus (Status_Code, Status_Name, Status_IsOpen, Status_Default) VALUES
    (1, 'בעבודה', 1, 1),
    (2, 'הסתיימה', 0, 2),
    (3, 'מבוטל', 0, 0);

CREATE TABLE TblInvoiceStatus (
    Status_Code INTEGER PRIMARY KEY AUTOINCREMENT,
    Status_Name TEXT COLLATE NOCASE,
    Status_IsOpen INTEGER DEFAULT 0,
    Status_Default INTEGER DEFAULT 0
);
-- Code 1 is the unpaid status.
INSERT INTO TblInvoiceStatus (Status_Code, Status_Name, Status_IsOpen, Status_Default) VALUES
    (1, 'לא שולם', 1, 1),
    (2, 'שולם', 0, 2),
    (3, 'מבוטל', 0, 0);

CREATE TABLE TblOfferStatus (
    Status_Code INTEGER PRIMARY KEY AUTOINCREMENT,
    Status_Name TEXT COLLATE NOCASE,
    Status_IsOpen INTEGER DEFAULT 0,
    Status_Default INTEGER DEFAULT 0
);
INSERT INTO TblOfferStatus (Status_Code, Status_Name, Status_IsOpen, Status_Default) VALUES
    (1, 'ממתינה לאישור', 1, 1),
    (2, 'אושרה', 0, 2),
    (3, 'נדחתה', 0, 0),
    (4, 'מבוטל', 0, 0);

-- Tables that later subsystems own, in the form the in-use checks of customers, currencies, banks,
-- expense types and statuses read. TblWork and the three document tables are made above with the
-- columns of the numbering lock; the columns these checks read are added here. Their owners widen them.
CREATE INDEX IX_Work_Customer ON TblWork (Work_CustomerCode);

-- The files attached to a work: their full paths (the files themselves stay where they are).
CREATE TABLE TblWorkFile (
    WorkFile_Code INTEGER PRIMARY KEY AUTOINCREMENT,
    WorkFile_WorkCode INTEGER DEFAULT 0,
    WorkFile_FileName TEXT
);
CREATE INDEX IX_WorkFile_Work ON TblWorkFile (WorkFile_WorkCode, WorkFile_FileName);

CREATE TABLE TblWorkCont (
    Work_Code INTEGER PRIMARY KEY AUTOINCREMENT,
    Work_StatusCode INTEGER DEFAULT 0,
    Work_CurrencyCode INTEGER DEFAULT 0
);

ALTER TABLE TblInvoice ADD COLUMN Invoice_CustomerCode INTEGER DEFAULT 0;
ALTER TABLE TblInvoice ADD COLUMN Invoice_StatusCode INTEGER DEFAULT 0;
ALTER TABLE TblInvoice ADD COLUMN Invoice_Curr2_Code INTEGER DEFAULT 0;
CREATE INDEX IX_Invoice_Customer ON TblInvoice (Invoice_CustomerCode);

ALTER TABLE TblInvoiceDeal ADD COLUMN Invoice_CustomerCode INTEGER DEFAULT 0;
ALTER TABLE TblInvoiceDeal ADD COLUMN Invoice_StatusCode INTEGER DEFAULT 0;
ALTER TABLE TblInvoiceDeal ADD COLUMN Invoice_Curr2_Code INTEGER DEFAULT 0;
CREATE INDEX IX_InvoiceDeal_Customer ON TblInvoiceDeal (Invoice_CustomerCode);

ALTER TABLE TblInvoiceRec ADD COLUMN Invoice_CustomerCode INTEGER DEFAULT 0;
ALTER TABLE TblInvoiceRec ADD COLUMN Invoice_StatusCode INTEGER DEFAULT 0;
ALTER TABLE TblInvoiceRec ADD COLUMN Invoice_Curr2_Code INTEGER DEFAULT 0;
CREATE INDEX IX_InvoiceRec_Customer ON TblInvoiceRec (Invoice_CustomerCode);

-- The columns that issuing documents from works writes and the re-totalling of unprinted documents
-- rewrites; the billing subsystem completes the document tables.
ALTER TABLE TblInvoice ADD COLUMN Invoice_Desc TEXT;
ALTER TABLE TblInvoice ADD COLUMN Invoice_IssueDate TEXT;
ALTER TABLE TblInvoice ADD COLUMN Invoice_DueDate TEXT;
ALTER TABLE TblInvoice ADD COLUMN Invoice_CurrencyValue REAL DEFAULT 0;
ALTER TABLE TblInvoice ADD COLUMN Invoice_FinalCost_Curr1 REAL DEFAULT 0;
ALTER TABLE TblInvoice ADD COLUMN Invoice_Vat REAL DEFAULT 0;
ALTER TABLE TblInvoice ADD COLUMN Invoice_WithVat REAL DEFAULT 0;
ALTER TABLE TblInvoice ADD COLUMN Invoice_FinalCost_Curr2 REAL DEFAULT 0;
ALTER TABLE TblInvoice ADD COLUMN Invoice_Vat_Curr2 REAL DEFAULT 0;
ALTER TABLE TblInvoice ADD COLUMN Invoice_WithVat_Curr2 REAL DEFAULT 0;
ALTER TABLE TblInvoice ADD COLUMN Invoice_VatValue REAL DEFAULT 0;
ALTER TABLE TblInvoice ADD COLUMN Invoice_Curr1_Code INTEGER DEFAULT 1;
ALTER TABLE TblInvoice ADD COLUMN Invoice_ExtraSum_Cost REAL DEFAULT 0;
ALTER TABLE TblInvoice ADD COLUMN Invoice_ExtraSum_Type INTEGER DEFAULT 0;
ALTER TABLE TblInvoice ADD COLUMN Invoice_Comment TEXT;

ALTER TABLE TblInvoiceDeal ADD COLUMN Invoice_Desc TEXT;
ALTER TABLE TblInvoiceDeal ADD COLUMN Invoice_IssueDate TEXT;
ALTER TABLE TblInvoiceDeal ADD COLUMN Invoice_DueDate TEXT;
ALTER TABLE TblInvoiceDeal ADD COLUMN Invoice_CurrencyValue REAL DEFAULT 0;
ALTER TABLE TblInvoiceDeal ADD COLUMN Invoice_FinalCost_Curr1 REAL DEFAULT 0;
ALTER TABLE TblInvoiceDeal ADD COLUMN Invoice_Vat REAL DEFAULT 0;
ALTER TABLE TblInvoiceDeal ADD COLUMN Invoice_WithVat REAL DEFAULT 0;
ALTER TABLE TblInvoiceDeal ADD COLUMN Invoice_FinalCost_Curr2 REAL DEFAULT 0;
ALTER TABLE TblInvoiceDeal ADD COLUMN Invoice_Vat_Curr2 REAL DEFAULT 0;
ALTER TABLE TblInvoiceDeal ADD COLUMN Invoice_WithVat_Curr2 REAL DEFAULT 0;
ALTER TABLE TblInvoiceDeal ADD COLUMN Invoice_VatValue REAL DEFAULT 0;
ALTER TABLE TblInvoiceDeal ADD COLUMN Invoice_Curr1_Code INTEGER DEFAULT 1;
ALTER TABLE TblInvoiceDeal ADD COLUMN Invoice_ExtraSum_Cost REAL DEFAULT 0;
ALTER TABLE TblInvoiceDeal ADD COLUMN Invoice_ExtraSum_Type INTEGER DEFAULT 0;
ALTER TABLE TblInvoiceDeal ADD COLUMN Invoice_Comment TEXT;

ALTER TABLE TblInvoiceRec ADD COLUMN Invoice_Desc TEXT;
ALTER TABLE TblInvoiceRec ADD COLUMN Invoice_IssueDate TEXT;
ALTER TABLE TblInvoiceRec ADD COLUMN Invoice_DueDate TEXT;
ALTER TABLE TblInvoiceRec ADD COLUMN Invoice_CurrencyValue REAL DEFAULT 0;
ALTER TABLE TblInvoiceRec ADD COLUMN Invoice_FinalCost_Curr1 REAL DEFAULT 0;
ALTER TABLE TblInvoiceRec ADD COLUMN Invoice_Vat REAL DEFAULT 0;
ALTER TABLE TblInvoiceRec ADD COLUMN Invoice_WithVat REAL DEFAULT 0;
ALTER TABLE TblInvoiceRec ADD COLUMN Invoice_FinalCost_Curr2 REAL DEFAULT 0;
ALTER TABLE TblInvoiceRec ADD COLUMN Invoice_Vat_Curr2 REAL DEFAULT 0;
ALTER TABLE TblInvoiceRec ADD COLUMN Invoice_WithVat_Curr2 REAL DEFAULT 0;
ALTER TABLE TblInvoiceRec ADD COLUMN Invoice_VatValue REAL DEFAULT 0;
ALTER TABLE TblInvoiceRec ADD COLUMN Invoice_Curr1_Code INTEGER DEFAULT 1;
ALTER TABLE TblInvoiceRec ADD COLUMN Invoice_ExtraSum_Cost REAL DEFAULT 0;
ALTER TABLE TblInvoiceRec ADD COLUMN Invoice_ExtraSum_Type INTEGER DEFAULT 0;
ALTER TABLE TblInvoiceRec ADD COLUMN Invoice_Comment TEXT;

-- Links of documents to the works they bill, one row per pair.
CREATE TABLE TblInvoiceWork (
    InvoiceWork_Code INTEGER PRIMARY KEY AUTOINCREMENT,
    InvoiceWork_InvoiceCode INTEGER DEFAULT 0,
    InvoiceWork_WorkCode INTEGER DEFAULT 0
);
CREATE INDEX IX_TblInvoiceWork_Work ON TblInvoiceWork (InvoiceWork_WorkCode);
CREATE INDEX IX_TblInvoiceWork_Invoice ON TblInvoiceWork (InvoiceWork_InvoiceCode);
CREATE TABLE TblInvoiceDealWork (
    InvoiceWork_Code INTEGER PRIMARY KEY AUTOINCREMENT,
    InvoiceWork_InvoiceCode INTEGER DEFAULT 0,
    InvoiceWork_WorkCode INTEGER DEFAULT 0
);
CREATE INDEX IX_TblInvoiceDealWork_Work ON TblInvoiceDealWork (InvoiceWork_WorkCode);
CREATE INDEX IX_TblInvoiceDealWork_Invoice ON TblInvoiceDealWork (InvoiceWork_InvoiceCode);
CREATE TABLE TblInvoiceRecWork (
    InvoiceWork_Code INTEGER PRIMARY KEY AUTOINCREMENT,
    InvoiceWork_InvoiceCode INTEGER DEFAULT 0,
    InvoiceWork_WorkCode INTEGER DEFAULT 0
);
CREATE INDEX IX_TblInvoiceRecWork_Work ON TblInvoiceRecWork (InvoiceWork_WorkCode);
CREATE INDEX IX_TblInvoiceRecWork_Invoice ON TblInvoiceRecWork (InvoiceWork_InvoiceCode);

CREATE TABLE TblPay (
    Pay_Code INTEGER PRIMARY KEY AUTOINCREMENT,
    Pay_BankCode INTEGER DEFAULT 0
);

CREATE TABLE TblExpense (
    Expense_Code INTEGER PRIMARY KEY AUTOINCREMENT,
    Expense_TypeCode INTEGER DEFAULT 0
);

