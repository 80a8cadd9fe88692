export { DocumentsPage, DocumentsPage as default } from "./DocumentsPage";
