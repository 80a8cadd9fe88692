import { BrowserRouter, Route, Routes } from "react-router-dom";

// The page's routes. Screens land here as their areas are built.
export default function App() {
  return (
    <BrowserRouter>
      <Routes>
        <Route path="*" element={<main aria-label="Quillmar Restaurant Management" />} />
      </Routes>
    </BrowserRouter>
  );
}
