// The menu screen of a token-mode restaurant: the "Token" items of its
// Default menu, with the menu screen's loading, offline work, keys and
// item actions.
import MenuManagementScreen from "./MenuManagementScreen";

export default function MenuManagementScreenTokenized() {
  return <MenuManagementScreen tokenMode />;
}
