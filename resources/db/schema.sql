-- The database of a new program folder.
-- Keys are INTEGER PRIMARY KEY AUTOINCREMENT (a key is never given twice); dates are text
-- "YYYY-MM-DD HH:MM:SS", always with the time; Yes/No columns hold -1/0 (a CHECK refuses a writer of 1,
-- which "= True" would never find; Integer flags such as Status_IsOpen keep 1/0); amounts are REAL; texts the
-- office compares without case are COLLATE NOCASE; numeric columns DEFAULT 0 unless said otherwise.

-- ==== Settings and business details ====

-- The business settings, one row per named setting; the program finds a row only by Value_Desc and
-- never deletes one. The settings below ship with every database. The office's later settings (the
-- document kinds "SecondDoc" and "ProformaAsInvoice", the letterhead "Template") are absent from a database
-- made before them: a missing row reads the PC's own profile value until the program adds it once, with an
-- insert that adds nothing when another PC added it first. Each setting uses one value column:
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

-- ==== Billing documents ====

-- Deal invoices, tax invoices and receipts share one set of columns; they differ only in their links
-- to the documents made from them or that they were made from (0 or NULL: no link). Documents are
-- never deleted: cancelling sets the status named "מבוטל" and writes one negated copy into the
-- kind's reversal table. The shown number is Invoice_Code plus the kind's numbering offset.
-- Invoice_Printed, Invoice_UseCurr and Invoice_Archived are flags written as 0 or 1 and read as set
-- when non-zero (not Yes/No columns: printing writes 1); Invoice_Archived may be NULL, read as not
-- archived. Invoice_LastRateUpdate is the day of the last rate download as (year - 2000) * 10000 +
-- month * 100 + day. Rows inserted from other documents or from works leave columns out, so every
-- number reads 0 and every text empty by default.
CREATE TABLE TblInvoiceDeal (
    Invoice_Code INTEGER PRIMARY KEY AUTOINCREMENT,
    Invoice_Num INTEGER DEFAULT 0,
    Invoice_DealTypeCode INTEGER DEFAULT 0,
    Invoice_ExtraSum_Type INTEGER DEFAULT 0 CHECK (Invoice_ExtraSum_Type BETWEEN 0 AND 3),
    Invoice_Archived INTEGER DEFAULT 0,
    Invoice_Vat_Curr2 REAL DEFAULT 0,
    Invoice_WithVat_Curr2 REAL DEFAULT 0,
    Invoice_UseCurr INTEGER DEFAULT 0,
    Invoice_DiscountPercent REAL DEFAULT 0,
    Invoice_VatValue REAL DEFAULT 0,
    Invoice_Printed INTEGER DEFAULT 0,
    Invoice_ExtraSum_Desc TEXT COLLATE NOCASE DEFAULT '',
    Invoice_ExtraSum_Cost REAL DEFAULT 0,
    Invoice_Desc TEXT COLLATE NOCASE DEFAULT '',
    Invoice_CustomerCode INTEGER DEFAULT 0,
    Invoice_IssueDate TEXT,
    Invoice_DueDate TEXT,
    Invoice_FinalCost_Curr1 REAL DEFAULT 0,
    Invoice_StatusCode INTEGER DEFAULT 0,
    Invoice_WithVat REAL DEFAULT 0,
    Invoice_Vat REAL DEFAULT 0,
    Invoice_Curr1_Code INTEGER DEFAULT 1,
    Invoice_Comment TEXT COLLATE NOCASE DEFAULT '',
    Invoice_CurrencyValue REAL DEFAULT 0,
    Invoice_FinalCost_Curr2 REAL DEFAULT 0,
    Invoice_Curr2_Code INTEGER DEFAULT 0,
    Invoice_LastRateUpdate INTEGER DEFAULT 0,
    Invoice_TaxInvoiceCode INTEGER DEFAULT 0,   -- the tax invoice made from it
    Invoice_RecCode INTEGER DEFAULT 0           -- the receipt made from it or from its tax invoice
);
CREATE TABLE TblInvoice (
    Invoice_Code INTEGER PRIMARY KEY AUTOINCREMENT,
    Invoice_Num INTEGER DEFAULT 0,
    Invoice_DealTypeCode INTEGER DEFAULT 0,
    Invoice_ExtraSum_Type INTEGER DEFAULT 0 CHECK (Invoice_ExtraSum_Type BETWEEN 0 AND 3),
    Invoice_Archived INTEGER DEFAULT 0,
    Invoice_Vat_Curr2 REAL DEFAULT 0,
    Invoice_WithVat_Curr2 REAL DEFAULT 0,
    Invoice_UseCurr INTEGER DEFAULT 0,
    Invoice_DiscountPercent REAL DEFAULT 0,
    Invoice_VatValue REAL DEFAULT 0,
    Invoice_Printed INTEGER DEFAULT 0,
    Invoice_ExtraSum_Desc TEXT COLLATE NOCASE DEFAULT '',
    Invoice_ExtraSum_Cost REAL DEFAULT 0,
    Invoice_Desc TEXT COLLATE NOCASE DEFAULT '',
    Invoice_CustomerCode INTEGER DEFAULT 0,
    Invoice_IssueDate TEXT,
    Invoice_DueDate TEXT,
    Invoice_FinalCost_Curr1 REAL DEFAULT 0,
    Invoice_StatusCode INTEGER DEFAULT 0,
    Invoice_WithVat REAL DEFAULT 0,
    Invoice_Vat REAL DEFAULT 0,
    Invoice_Curr1_Code INTEGER DEFAULT 1,
    Invoice_Comment TEXT COLLATE NOCASE DEFAULT '',
    Invoice_CurrencyValue REAL DEFAULT 0,
    Invoice_FinalCost_Curr2 REAL DEFAULT 0,
    Invoice_Curr2_Code INTEGER DEFAULT 0,
    Invoice_LastRateUpdate INTEGER DEFAULT 0,
    Invoice_InvoiceDealCode INTEGER DEFAULT 0,  -- the (first) deal invoice it was made from
    Invoice_RecCode INTEGER DEFAULT 0           -- the receipt that paid it
);
CREATE TABLE TblInvoiceRec (
    Invoice_Code INTEGER PRIMARY KEY AUTOINCREMENT,
    Invoice_Num INTEGER DEFAULT 0,
    Invoice_DealTypeCode INTEGER DEFAULT 0,
    Invoice_ExtraSum_Type INTEGER DEFAULT 0 CHECK (Invoice_ExtraSum_Type BETWEEN 0 AND 3),
    Invoice_Archived INTEGER DEFAULT 0,
    Invoice_Vat_Curr2 REAL DEFAULT 0,
    Invoice_WithVat_Curr2 REAL DEFAULT 0,
    Invoice_UseCurr INTEGER DEFAULT 0,
    Invoice_DiscountPercent REAL DEFAULT 0,
    Invoice_VatValue REAL DEFAULT 0,
    Invoice_Printed INTEGER DEFAULT 0,
    Invoice_ExtraSum_Desc TEXT COLLATE NOCASE DEFAULT '',
    Invoice_ExtraSum_Cost REAL DEFAULT 0,
    Invoice_Desc TEXT COLLATE NOCASE DEFAULT '',
    Invoice_CustomerCode INTEGER DEFAULT 0,
    Invoice_IssueDate TEXT,
    Invoice_DueDate TEXT,
    Invoice_FinalCost_Curr1 REAL DEFAULT 0,
    Invoice_StatusCode INTEGER DEFAULT 0,
    Invoice_WithVat REAL DEFAULT 0,
    Invoice_Vat REAL DEFAULT 0,
    Invoice_Curr1_Code INTEGER DEFAULT 1,
    Invoice_Comment TEXT COLLATE NOCASE DEFAULT '',
    Invoice_CurrencyValue REAL DEFAULT 0,
    Invoice_FinalCost_Curr2 REAL DEFAULT 0,
    Invoice_Curr2_Code INTEGER DEFAULT 0,
    Invoice_LastRateUpdate INTEGER DEFAULT 0,
    Invoice_InvoiceDealCode INTEGER DEFAULT 0   -- the (first) deal invoice it was made from
);
CREATE INDEX IX_InvoiceDeal_Customer ON TblInvoiceDeal (Invoice_CustomerCode);
CREATE INDEX IX_InvoiceDeal_IssueDate ON TblInvoiceDeal (Invoice_IssueDate);
CREATE INDEX IX_InvoiceDeal_Status ON TblInvoiceDeal (Invoice_StatusCode);
CREATE INDEX IX_InvoiceDeal_Curr2 ON TblInvoiceDeal (Invoice_Curr2_Code);
CREATE INDEX IX_InvoiceDeal_TaxInvoice ON TblInvoiceDeal (Invoice_TaxInvoiceCode);
CREATE INDEX IX_InvoiceDeal_Rec ON TblInvoiceDeal (Invoice_RecCode);
CREATE INDEX IX_Invoice_Customer ON TblInvoice (Invoice_CustomerCode);
CREATE INDEX IX_Invoice_IssueDate ON TblInvoice (Invoice_IssueDate);
CREATE INDEX IX_Invoice_Status ON TblInvoice (Invoice_StatusCode);
CREATE INDEX IX_Invoice_Curr2 ON TblInvoice (Invoice_Curr2_Code);
CREATE INDEX IX_Invoice_InvoiceDeal ON TblInvoice (Invoice_InvoiceDealCode);
CREATE INDEX IX_Invoice_Rec ON TblInvoice (Invoice_RecCode);
CREATE INDEX IX_InvoiceRec_Customer ON TblInvoiceRec (Invoice_CustomerCode);
CREATE INDEX IX_InvoiceRec_IssueDate ON TblInvoiceRec (Invoice_IssueDate);
CREATE INDEX IX_InvoiceRec_Status ON TblInvoiceRec (Invoice_StatusCode);
CREATE INDEX IX_InvoiceRec_Curr2 ON TblInvoiceRec (Invoice_Curr2_Code);
CREATE INDEX IX_InvoiceRec_InvoiceDeal ON TblInvoiceRec (Invoice_InvoiceDealCode);

-- One row per work a document bills. A work is in at most one live document of each kind; the
-- same work may appear twice under one document issued from two deal invoices that shared it. A
-- cancelled document keeps its rows (its copy and its lines in the tax file show them), but no longer
-- bills the works: a new document of its kind may take them.
CREATE TABLE TblInvoiceDealWork (
    InvoiceWork_Code INTEGER PRIMARY KEY AUTOINCREMENT,
    InvoiceWork_WorkCode INTEGER DEFAULT 0,
    InvoiceWork_InvoiceCode INTEGER DEFAULT 0
);
CREATE TABLE TblInvoiceWork (
    InvoiceWork_Code INTEGER PRIMARY KEY AUTOINCREMENT,
    InvoiceWork_WorkCode INTEGER DEFAULT 0,
    InvoiceWork_InvoiceCode INTEGER DEFAULT 0
);
CREATE TABLE TblInvoiceRecWork (
    InvoiceWork_Code INTEGER PRIMARY KEY AUTOINCREMENT,
    InvoiceWork_WorkCode INTEGER DEFAULT 0,
    InvoiceWork_InvoiceCode INTEGER DEFAULT 0
);
CREATE INDEX IX_InvoiceDealWork_Invoice ON TblInvoiceDealWork (InvoiceWork_InvoiceCode);
CREATE INDEX IX_InvoiceDealWork_Work ON TblInvoiceDealWork (InvoiceWork_WorkCode);
CREATE INDEX IX_InvoiceWork_Invoice ON TblInvoiceWork (InvoiceWork_InvoiceCode);
CREATE INDEX IX_InvoiceWork_Work ON TblInvoiceWork (InvoiceWork_WorkCode);
CREATE INDEX IX_InvoiceRecWork_Invoice ON TblInvoiceRecWork (InvoiceWork_InvoiceCode);
CREATE INDEX IX_InvoiceRecWork_Work ON TblInvoiceRecWork (InvoiceWork_WorkCode);

-- The negated copy of a cancelled document, written once: Invoice_Num is the code of the document
-- it reverses (never NULL, so a NOT IN over it never empties a selection), and a document has at most
-- one row. Only inserted, never read back but to test that the row exists.
CREATE TABLE TblInvoiceDealRev (
    InvoiceRev_Code INTEGER PRIMARY KEY AUTOINCREMENT,
    Invoice_Num INTEGER NOT NULL,
    Invoice_DealTypeCode INTEGER DEFAULT 0,
    Invoice_ExtraSum_Type INTEGER DEFAULT 0,
    Invoice_Archived INTEGER DEFAULT 0,
    Invoice_Vat_Curr2 REAL DEFAULT 0,
    Invoice_WithVat_Curr2 REAL DEFAULT 0,
    Invoice_UseCurr INTEGER DEFAULT 0,
    Invoice_DiscountPercent REAL DEFAULT 0,
    Invoice_VatValue REAL DEFAULT 0,
    Invoice_Printed INTEGER DEFAULT 0,
    Invoice_ExtraSum_Desc TEXT COLLATE NOCASE DEFAULT '',
    Invoice_ExtraSum_Cost REAL DEFAULT 0,
    Invoice_Desc TEXT COLLATE NOCASE DEFAULT '',
    Invoice_CustomerCode INTEGER DEFAULT 0,
    Invoice_IssueDate TEXT,
    Invoice_DueDate TEXT,
    Invoice_FinalCost_Curr1 REAL DEFAULT 0,
    Invoice_StatusCode INTEGER DEFAULT 0,
    Invoice_WithVat REAL DEFAULT 0,
    Invoice_Vat REAL DEFAULT 0,
    Invoice_Curr1_Code INTEGER DEFAULT 0,
    Invoice_Comment TEXT COLLATE NOCASE DEFAULT '',
    Invoice_CurrencyValue REAL DEFAULT 0,
    Invoice_FinalCost_Curr2 REAL DEFAULT 0,
    Invoice_Curr2_Code INTEGER DEFAULT 0,
    Invoice_LastRateUpdate INTEGER DEFAULT 0,
    Invoice_TaxInvoiceCode INTEGER DEFAULT 0,
    Invoice_RecCode INTEGER DEFAULT 0
);
CREATE TABLE TblInvoiceRev (
    InvoiceRev_Code INTEGER PRIMARY KEY AUTOINCREMENT,
    Invoice_Num INTEGER NOT NULL,
    Invoice_DealTypeCode INTEGER DEFAULT 0,
    Invoice_ExtraSum_Type INTEGER DEFAULT 0,
    Invoice_Archived INTEGER DEFAULT 0,
    Invoice_Vat_Curr2 REAL DEFAULT 0,
    Invoice_WithVat_Curr2 REAL DEFAULT 0,
    Invoice_UseCurr INTEGER DEFAULT 0,
    Invoice_DiscountPercent REAL DEFAULT 0,
    Invoice_VatValue REAL DEFAULT 0,
    Invoice_Printed INTEGER DEFAULT 0,
    Invoice_ExtraSum_Desc TEXT COLLATE NOCASE DEFAULT '',
    Invoice_ExtraSum_Cost REAL DEFAULT 0,
    Invoice_Desc TEXT COLLATE NOCASE DEFAULT '',
    Invoice_CustomerCode INTEGER DEFAULT 0,
    Invoice_IssueDate TEXT,
    Invoice_DueDate TEXT,
    Invoice_FinalCost_Curr1 REAL DEFAULT 0,
    Invoice_StatusCode INTEGER DEFAULT 0,
    Invoice_WithVat REAL DEFAULT 0,
    Invoice_Vat REAL DEFAULT 0,
    Invoice_Curr1_Code INTEGER DEFAULT 0,
    Invoice_Comment TEXT COLLATE NOCASE DEFAULT '',
    Invoice_CurrencyValue REAL DEFAULT 0,
    Invoice_FinalCost_Curr2 REAL DEFAULT 0,
    Invoice_Curr2_Code INTEGER DEFAULT 0,
    Invoice_LastRateUpdate INTEGER DEFAULT 0,
    Invoice_InvoiceDealCode INTEGER DEFAULT 0,
    Invoice_RecCode INTEGER DEFAULT 0
);
CREATE TABLE TblInvoiceRecRev (
    InvoiceRev_Code INTEGER PRIMARY KEY AUTOINCREMENT,
    Invoice_Num INTEGER NOT NULL,
    Invoice_DealTypeCode INTEGER DEFAULT 0,
    Invoice_ExtraSum_Type INTEGER DEFAULT 0,
    Invoice_Archived INTEGER DEFAULT 0,
    Invoice_Vat_Curr2 REAL DEFAULT 0,
    Invoice_WithVat_Curr2 REAL DEFAULT 0,
    Invoice_UseCurr INTEGER DEFAULT 0,
    Invoice_DiscountPercent REAL DEFAULT 0,
    Invoice_VatValue REAL DEFAULT 0,
    Invoice_Printed INTEGER DEFAULT 0,
    Invoice_ExtraSum_Desc TEXT COLLATE NOCASE DEFAULT '',
    Invoice_ExtraSum_Cost REAL DEFAULT 0,
    Invoice_Desc TEXT COLLATE NOCASE DEFAULT '',
    Invoice_CustomerCode INTEGER DEFAULT 0,
    Invoice_IssueDate TEXT,
    Invoice_DueDate TEXT,
    Invoice_FinalCost_Curr1 REAL DEFAULT 0,
    Invoice_StatusCode INTEGER DEFAULT 0,
    Invoice_WithVat REAL DEFAULT 0,
    Invoice_Vat REAL DEFAULT 0,
    Invoice_Curr1_Code INTEGER DEFAULT 0,
    Invoice_Comment TEXT COLLATE NOCASE DEFAULT '',
    Invoice_CurrencyValue REAL DEFAULT 0,
    Invoice_FinalCost_Curr2 REAL DEFAULT 0,
    Invoice_Curr2_Code INTEGER DEFAULT 0,
    Invoice_LastRateUpdate INTEGER DEFAULT 0,
    Invoice_InvoiceDealCode INTEGER DEFAULT 0
);
-- The links between billing documents that a cancel cleared: the document of ClearedLink_Table whose
-- column ClearedLink_Column held ClearedLink_LinkCode. Copies still name the documents they were made
-- from or were for. A database of an earlier version gets the table from the first cancel that needs it
-- (billing/lists/ClearedLinks), with these columns.
CREATE TABLE TblInvoiceClearedLink (
    ClearedLink_Code INTEGER PRIMARY KEY AUTOINCREMENT,
    ClearedLink_Table TEXT COLLATE NOCASE,
    ClearedLink_Column TEXT COLLATE NOCASE,
    ClearedLink_InvoiceCode INTEGER DEFAULT 0,
    ClearedLink_LinkCode INTEGER DEFAULT 0
);
CREATE INDEX IX_InvoiceClearedLink_Link ON TblInvoiceClearedLink (ClearedLink_LinkCode);

CREATE UNIQUE INDEX IX_InvoiceDealRev_Num ON TblInvoiceDealRev (Invoice_Num);
CREATE UNIQUE INDEX IX_InvoiceRev_Num ON TblInvoiceRev (Invoice_Num);
CREATE UNIQUE INDEX IX_InvoiceRecRev_Num ON TblInvoiceRecRev (Invoice_Num);

-- The payments of receipts. Pay_InvoiceCode is the receipt (0: none; such rows are cleared when the
-- receipts list opens). A payment entered for a receipt that is not saved yet has Pay_Provisional -1
-- and, in Pay_InvoiceCode, the negative key of the dialog run that entered it, until the receipt's save
-- attaches it (0); a provisional payment is never shown in, counted for or attached to any receipt,
-- goes when its receipt is abandoned, and is cleared 30 days after an entry that never ended.
CREATE TABLE TblPay (
    Pay_Code INTEGER PRIMARY KEY AUTOINCREMENT,
    Pay_InvoiceCode INTEGER DEFAULT 0,
    Pay_Provisional INTEGER DEFAULT 0 CHECK (Pay_Provisional IN (-1, 0)),
    Pay_Date TEXT,
    Pay_PayType TEXT COLLATE NOCASE DEFAULT '',
    Pay_Sum REAL DEFAULT 0,
    Pay_AccountNo TEXT DEFAULT '',
    Pay_Branch TEXT DEFAULT '',
    Pay_Bank TEXT DEFAULT '',
    Pay_BankCode INTEGER DEFAULT 0,
    Pay_CardNo TEXT DEFAULT '',
    Pay_CardMonth INTEGER DEFAULT 0,
    Pay_CardYear INTEGER DEFAULT 0,
    Pay_CardType TEXT DEFAULT '',
    Pay_ID TEXT DEFAULT '',
    Pay_SlipNo TEXT DEFAULT '',
    Pay_CheckNo TEXT DEFAULT '',
    Pay_Comment TEXT DEFAULT '',
    Pay_Reference TEXT DEFAULT ''
);
CREATE INDEX IX_Pay_Invoice ON TblPay (Pay_InvoiceCode);
CREATE INDEX IX_Pay_Bank ON TblPay (Pay_BankCode);

-- The transaction types of the monthly VAT report: DealType_ID is the report's one-letter entry
-- type; DealType_IsIncome 1 for the types offered on billing documents, 0 for expenses;
-- DealType_IsDefault 1 for the default type of its kind.
CREATE TABLE TblDealType (
    DealType_Code INTEGER PRIMARY KEY AUTOINCREMENT,
    DealType_Desc TEXT COLLATE NOCASE,
    DealType_ID TEXT DEFAULT '',
    DealType_IsIncome INTEGER DEFAULT 0,
    DealType_IsDefault INTEGER DEFAULT 0
);
INSERT INTO TblDealType (DealType_Desc, DealType_ID, DealType_IsIncome, DealType_IsDefault) VALUES
    ('עסקה רגילה', 'S', 1, 1),
    ('עסקה ללא מספר עוסק', 'L', 1, 0),
    ('חשבונית עצמית', 'M', 1, 0),
    ('יצוא', 'Y', 1, 0),
    ('עסקה עם הרשות הפלסטינית', 'I', 1, 0),
    ('חשבונית מס תשומות', 'T', 0, 1),
    ('קופה קטנה', 'K', 0, 0),
    ('יבוא', 'R', 0, 0),
    ('תשומות מהרשות הפלסטינית', 'P', 0, 0),
    ('מסמך אחר', 'H', 0, 0),
    ('חשבונית עצמית תשומות', 'C', 0, 0);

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
    Customer_IsAbroad INTEGER DEFAULT 0 CHECK (Customer_IsAbroad IN (-1, 0)),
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
-- expense types and statuses read. TblWork is made above with every column.
CREATE INDEX IX_Work_Customer ON TblWork (Work_CustomerCode);

-- The files attached to a work: their full paths (the files themselves stay where they are).
CREATE TABLE TblWorkFile (
    WorkFile_Code INTEGER PRIMARY KEY AUTOINCREMENT,
    WorkFile_WorkCode INTEGER DEFAULT 0,
    WorkFile_FileName TEXT
);
CREATE INDEX IX_WorkFile_Work ON TblWorkFile (WorkFile_WorkCode, WorkFile_FileName);

-- Subcontractor works: a part of a customer's work (Work_WorkCode, a TblWork row) handed to a
-- subcontractor (Work_ContractorCode, a TblVendor row). Five units, priced for translation and for
-- editing ("_Edit"); no day or miscellaneous units. Work_ExpenseCode: the expense booked for it, NULL or
-- 0 for none. Work_Archived is a Yes/No flag; NULL counts as not archived.
CREATE TABLE TblWorkCont (
    Work_Code INTEGER PRIMARY KEY AUTOINCREMENT,
    Work_Num INTEGER DEFAULT 0,
    Work_WorkCode INTEGER DEFAULT 0,
    Work_ContractorCode INTEGER DEFAULT 0,
    Work_ExpenseCode INTEGER DEFAULT 0,
    Work_Desc TEXT COLLATE NOCASE DEFAULT '',
    Work_IssueDate TEXT,
    Work_DueDate TEXT,
    Work_PayDate TEXT,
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
    Work_MinPayment REAL DEFAULT 0,
    Work_CalculatedCost REAL DEFAULT 0,
    Work_FinalCost REAL DEFAULT 0,
    Work_StatusCode INTEGER DEFAULT 0,
    Work_CurrencyCode INTEGER DEFAULT 0,
    Work_Comment TEXT DEFAULT '',
    Work_Archived INTEGER DEFAULT 0 CHECK (Work_Archived IN (-1, 0))
);
CREATE INDEX IX_WorkCont_Work ON TblWorkCont (Work_WorkCode);
CREATE INDEX IX_WorkCont_Expense ON TblWorkCont (Work_ExpenseCode);
CREATE INDEX IX_WorkCont_Contractor ON TblWorkCont (Work_ContractorCode);

-- The expenses. The amount before VAT is not stored: readers take Expense_WithVat - Expense_Vat.
-- Expense_TypeCode 0 marks an expense made from subcontractor works, 1 one saved without a chosen type;
-- Expense_VendorCode and Expense_DealTypeCode 0: none.
CREATE TABLE TblExpense (
    Expense_Code INTEGER PRIMARY KEY AUTOINCREMENT,
    Expense_Date TEXT,
    Expense_Desc TEXT COLLATE NOCASE DEFAULT '',
    Expense_TypeCode INTEGER DEFAULT 0,
    Expense_Vat REAL DEFAULT 0,
    Expense_WithVat REAL DEFAULT 0,
    Expense_VendorCode INTEGER DEFAULT 0,
    Expense_InvoiceNo TEXT COLLATE NOCASE DEFAULT '',
    Expense_NotPaid INTEGER DEFAULT 0,          -- 1 not paid yet, 0 paid
    Expense_DealTypeCode INTEGER DEFAULT 0,
    Expense_PaymentData TEXT COLLATE NOCASE DEFAULT ''
);
CREATE INDEX IX_Expense_Date ON TblExpense (Expense_Date);
CREATE INDEX IX_Expense_Type ON TblExpense (Expense_TypeCode);
CREATE INDEX IX_Expense_Vendor ON TblExpense (Expense_VendorCode);

-- Vendors: subcontractors (Vendor_IsVendor 0) and suppliers (1). A supplier uses only the name,
-- status, expense type, currency, comment and business number; the rest keep their defaults.
-- Vendor_OpenWorks and Vendor_DueInvoices are named by the suppliers list and hold nothing.
CREATE TABLE TblVendor (
    Vendor_Code INTEGER PRIMARY KEY AUTOINCREMENT,
    Vendor_IsVendor INTEGER DEFAULT 0,          -- 0 subcontractor, 1 supplier
    Vendor_Name TEXT COLLATE NOCASE DEFAULT '',
    Vendor_Status INTEGER DEFAULT 0,            -- 0 active, 1 inactive, 2 potential
    Vendor_ExpenseTypeCode INTEGER DEFAULT 0,
    Vendor_CurrencyCode INTEGER DEFAULT 0,
    Vendor_Comment TEXT DEFAULT '',
    Vendor_BusinessID TEXT DEFAULT '',
    Vendor_Address TEXT DEFAULT '',
    Vendor_Phone TEXT DEFAULT '',
    Vendor_Fax TEXT DEFAULT '',
    Vendor_Mobile TEXT DEFAULT '',
    Vendor_Email TEXT DEFAULT '',
    Vendor_Shotef INTEGER DEFAULT 0,
    Vendor_MinPayment REAL DEFAULT 0,
    Vendor_CostPerHour REAL DEFAULT 0,
    Vendor_CostPerPage REAL DEFAULT 0,
    Vendor_CostPerWord REAL DEFAULT 0,
    Vendor_CostPerSheet REAL DEFAULT 0,
    Vendor_CostPerChar REAL DEFAULT 0,
    Vendor_CostPerHour_Edit REAL DEFAULT 0,
    Vendor_CostPerPage_Edit REAL DEFAULT 0,
    Vendor_CostPerWord_Edit REAL DEFAULT 0,
    Vendor_CostPerSheet_Edit REAL DEFAULT 0,
    Vendor_CostPerChar_Edit REAL DEFAULT 0,
    Vendor_OpenWorks INTEGER DEFAULT 0,
    Vendor_DueInvoices INTEGER DEFAULT 0
);
CREATE INDEX IX_Vendor_Name ON TblVendor (Vendor_IsVendor, Vendor_Name);

