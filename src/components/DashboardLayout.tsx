// Stands on /dashboard/* until the dashboard frame is built.
export function DashboardLayout() {
  return (
    <main>
      <h1>Dashboard</h1>
    </main>
  );
}
