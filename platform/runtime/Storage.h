#pragma once
// The data folder's files reaching lasting storage. On the desktop a written file is there
// already. In the browser the folder lives in memory over IndexedDB: FilesChanged asks the page
// to copy it there (web/page.js; one copy at a time, a request during a copy runs after it).
namespace Platform::Storage {

// Files under the data folder were written (a store's commit).
void FilesChanged();

}  // namespace Platform::Storage
